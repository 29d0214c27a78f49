#include "game/characters/npc/SkibidiCombat.h"

#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/MovementCapabilities.h"

namespace bonebox::npc {

void SkibidiCombat::OnExecute() {
  ISkibidi* skibidi = _skibidi.value();
  TargetCollector* collector = _targetCollector.value();
  if (collector) {
    _subscribedCollector = collector;
    _nearestChanged = collector->NearestObjectChanged.Subscribe([this](ITarget* target) { BindTarget(target); });
  }
  if (skibidi) skibidi->SetCombatMode(true);
  if (collector) BindTarget(collector->NearestObject());
  firing = StartSequence(FireCycle());
}

void SkibidiCombat::BindTarget(ITarget* target) {
  if (!target) {
    _catchedTarget = {};
    return;
  }
  _catchedTarget = target;
  if (ISkibidi* skibidi = _skibidi.value()) skibidi->SetLookTarget(target->TargetAimRoot());
}

void SkibidiCombat::Shot(bool start) {
  auto* shooter = dynamic_cast<IShooter*>(_skibidi.value());
  if (!shooter) return;
  if (start) shooter->Shot();
  else shooter->StopShooting();
}

engine::Sequence SkibidiCombat::FireCycle() {
  for (;;) {
    Shot(true);
    co_await engine::WaitForSeconds(kFireSeconds);
    Shot(false);
    co_await engine::WaitForSeconds(kPauseSeconds);
    if (!_catchedTarget) {
      firing = {};
      EndAction(true);
      co_return;
    }
  }
}

void SkibidiCombat::OnUpdate() {
  if (!_catchedTarget) EndAction(true);
}

void SkibidiCombat::OnStop() {
  if (firing) StopSequence(firing);
  firing = {};
  ISkibidi* skibidi = _skibidi.value();
  if (skibidi) {
    skibidi->SetCombatMode(false);
    skibidi->ResetTarget();
  }
  if (TargetCollector* collector = _subscribedCollector.Get()) collector->NearestObjectChanged.Unsubscribe(_nearestChanged);
  _subscribedCollector = {};
  _nearestChanged = {};
  _catchedTarget = {};
  Shot(false);
  if (auto* moveable = dynamic_cast<IMoveable*>(skibidi)) moveable->StopMoving();
}

ENGINE_REGISTER_TYPE(SkibidiCombat, "bonebox.SkibidiCombat", ::engine::ActionTaskBase)

}  // namespace bonebox::npc
