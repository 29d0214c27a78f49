#pragma once
// Writes the preferences out (atomically, as every save of them) once a setting has changed, so a
// crash or a kill keeps what the player set. The write waits for the engine's main-thread queue,
// after the frame's Update: every change made before it in that frame goes out in one write.
// Without an engine the write is made at once.
#include <memory>

#include "engine/core/Event.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class SettingsSaver {
 public:
  explicit SettingsSaver(engine::Preferences& preferences);
  ~SettingsSaver();
  SettingsSaver(const SettingsSaver&) = delete;
  SettingsSaver& operator=(const SettingsSaver&) = delete;

 private:
  // Shared with the queued write, which does nothing once the saver is gone.
  struct State {
    engine::Preferences* preferences;
    bool pending = false;
  };

  void ReactOnSettingsChanged();

  std::shared_ptr<State> _state;
  engine::SubscriptionToken _graphics, _player, _gore;
};

}  // namespace bonebox
