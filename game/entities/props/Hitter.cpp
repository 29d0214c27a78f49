/*
 * Polls the melee weapon in FixedUpdate with `_isBusy` as the gate: a Hit that returns true closes
 * it, and the CoolDown sequence opens it again.
 */
#include "game/entities/props/Hitter.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/MeleeContracts.h"

namespace bonebox {

void Hitter::OnEnable() {
  // Looked up once per enable, so a changed `_interactableObject` brings its weapon only at the
  // next enable.
  meleeWeapon = _interactableObject ? _interactableObject->GetInteractive<IHittable>() : nullptr;
  _isBusy = false;
}

void Hitter::FixedUpdate() {
  if (_isBusy || !meleeWeapon || !_interactableObject) return;
  // A miss starts no rest, so the next physics step tries again.
  if (!meleeWeapon->Hit(nullptr)) return;
  engine::log::Info("TEST");
  _isBusy = true;
  StopSequence(_coolingDown);
  _coolingDown = StartSequence(CoolDown());
}

engine::Sequence Hitter::CoolDown() {
  co_await engine::WaitForSeconds(_cooldown);
  _isBusy = false;
}

ENGINE_REGISTER_COMPONENT(Hitter, "bonebox.Hitter")

}  // namespace bonebox
