/*
 * Listens to the three settings classes' static events and saves the preferences, merging changes
 * through a pending flag shared with the queued write.
 */
#include "game/core/services/settings/SettingsSaver.h"

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/core/services/settings/GoreSettings.h"
#include "game/core/services/settings/GraphicsSettings.h"
#include "game/core/services/settings/PlayerSettings.h"

namespace bonebox {

SettingsSaver::SettingsSaver(engine::Preferences& preferences) : _state(std::make_shared<State>(State{&preferences})) {
  // The handlers capture this, so the destructor has to unsubscribe with the tokens kept here.
  _graphics = GraphicsSettings::GraphicsSettingsChanged().Subscribe([this] { ReactOnSettingsChanged(); });
  _player = PlayerSettings::PlayerSettingsChanged().Subscribe([this] { ReactOnSettingsChanged(); });
  _gore = GoreSettings::GoreSettingsChanged().Subscribe([this] { ReactOnSettingsChanged(); });
}

SettingsSaver::~SettingsSaver() {
  GraphicsSettings::GraphicsSettingsChanged().Unsubscribe(_graphics);
  PlayerSettings::PlayerSettingsChanged().Unsubscribe(_player);
  GoreSettings::GoreSettingsChanged().Unsubscribe(_gore);
}

void SettingsSaver::ReactOnSettingsChanged() {
  if (_state->pending) return;  // this frame's write is already on its way
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) {
    _state->preferences->Save();
    return;
  }
  _state->pending = true;
  // The task holds only a weak reference, so a queued write does not keep the state alive after
  // the saver is destroyed.
  engine->mainThread().Post([weak = std::weak_ptr<State>(_state)] {
    std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    // Cleared before saving, so a change arriving from here on queues a new write.
    state->pending = false;
    state->preferences->Save();
  });
}

}  // namespace bonebox
