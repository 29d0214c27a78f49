/*
 * Ties each button to one member function of the spawner. The handle is read at the press and not
 * at binding, so a press does nothing once the spawner is gone.
 */
#include "game/sandbox/arena/DummiesPanel.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void DummiesPanel::OnEnable() {
  // Enabling twice would otherwise leave two bindings on a button.
  _buttons.UnbindAll();
  const auto with = [this](void (SandboxSpawner::*operation)()) {
    return [this, operation] {
      if (SandboxSpawner* spawner = _spawner.Get()) (spawner->*operation)();
    };
  };
  _buttons.Bind(_addStandingButton, with(&SandboxSpawner::SpawnStandingDummy));
  _buttons.Bind(_removeStandingButton, with(&SandboxSpawner::DestroyStandingDummy));
  _buttons.Bind(_addWalkingButton, with(&SandboxSpawner::SpawnWalkingDummy));
  _buttons.Bind(_removeWalkingButton, with(&SandboxSpawner::DestroyWalkingDummy));
}

ENGINE_REGISTER_COMPONENT(DummiesPanel, "bonebox.DummiesPanel")

}  // namespace bonebox
