/*
 * Runs the shared fire cycle for a creature, turning its calls to look and shoot into calls on the
 * creature's interfaces. Starting subscribes, enters combat mode and binds the current nearest
 * target before the cycle begins; stopping halts the cycle before anything else is undone.
 */
#include "game/characters/npc/SkibidiCombat.h"

#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/MovementCapabilities.h"

namespace bonebox::npc {

void SkibidiCombat::OnExecute() {
  ISkibidi* skibidi = _skibidi.value();
  TargetCollector* collector = _targetCollector.value();
  ListenTo(collector);
  if (skibidi) skibidi->SetCombatMode(true);
  if (collector) BindTarget(collector->NearestObject());
  StartFireCycle();
}

void SkibidiCombat::LookAt(ITarget& target) {
  if (ISkibidi* skibidi = _skibidi.value()) skibidi->SetLookTarget(target.TargetAimRoot());
}

void SkibidiCombat::SetShooting(bool shooting) {
  // Shooting is an optional role: a creature without it, or no creature, makes this do nothing
  // while the cycle keeps its timing.
  auto* shooter = dynamic_cast<IShooter*>(_skibidi.value());
  if (!shooter) return;
  if (shooting) {
    shooter->Shot();
  } else {
    shooter->StopShooting();
  }
}

void SkibidiCombat::OnStop() {
  StopFireCycle();
  ISkibidi* skibidi = _skibidi.value();
  if (skibidi) {
    skibidi->SetCombatMode(false);
    skibidi->ResetTarget();
  }
  StopListening();
  // The halted cycle may have left a burst running.
  SetShooting(false);
  if (auto* moveable = dynamic_cast<IMoveable*>(skibidi)) moveable->StopMoving();
}

ENGINE_REGISTER_TYPE(SkibidiCombat, "bonebox.SkibidiCombat", ::engine::ActionTaskBase)

}  // namespace bonebox::npc
