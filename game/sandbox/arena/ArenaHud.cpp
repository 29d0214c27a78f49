/*
 * Passes the start press on to the spawner and writes the spawner's wave events into the label.
 * Bindings and subscription last from OnEnable to OnDisable, so a panel that is switched on again
 * asks anew whether the start button is still needed.
 */
#include "game/sandbox/arena/ArenaHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void ArenaHud::OnEnable() {
  _buttons.Bind(_startButton, [this] { StartPressed(); });
  Spawner* spawner = _spawner.Get();
  if (!spawner) return;
  // Kept apart from _spawner so that OnDisable gives the token back to the spawner that issued it,
  // even if the field has changed.
  _listened = spawner;
  _waveToken = spawner->WaveChanged.Subscribe([this](int wave, int alive, bool cleared) { ShowWave(wave, alive, cleared); });
  items::SetShown(_startButton, !spawner->SpawningInitiated());
}

void ArenaHud::OnDisable() {
  _buttons.UnbindAll();
  if (Spawner* spawner = _listened.Get()) spawner->WaveChanged.Unsubscribe(_waveToken);
  _listened = nullptr;
  _waveToken = {};
}

void ArenaHud::StartPressed() {
  if (Spawner* spawner = _spawner.Get()) spawner->InitiateSpawning();
  items::SetShown(_startButton, false);
}

void ArenaHud::ShowWave(int wave, int alive, bool cleared) {
  const std::string number = "WAVE " + std::to_string(wave);
  items::SetText(_waveLabel, cleared ? number + " CLEARED" : number + ": " + std::to_string(alive) + " ALIVE");
}

ENGINE_REGISTER_COMPONENT(ArenaHud, "bonebox.ArenaHud")

}  // namespace bonebox
