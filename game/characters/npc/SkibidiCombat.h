#pragma once
// The creature's fight: combat mode on, its head on the nearest target's aim point, volleys for
// two seconds and a pause of two, for as long as a target is bound. It drives the creature only
// through its facade (ISkibidi with its shooter and mover roles), so any creature can run it.
#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/Tasks.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/entities/interactive/TargetCollector.h"

namespace bonebox::npc {

class SkibidiCombat : public engine::ActionTask<> {
 public:
  static constexpr float kFireSeconds = 2.0f;
  static constexpr float kPauseSeconds = 2.0f;

  ITarget* CatchedTarget() const { return _catchedTarget.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_skibidi", &SkibidiCombat::_skibidi);
    f.Field("_targetCollector", &SkibidiCombat::_targetCollector);
  }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop() override;

 private:
  engine::Sequence FireCycle();
  void BindTarget(ITarget* target);
  void Shot(bool start);

  engine::BBParameter<ISkibidi*> _skibidi;
  engine::BBParameter<TargetCollector*> _targetCollector;
  engine::SequenceHandle firing;
  engine::Handle<ITarget> _catchedTarget;
  engine::Handle<TargetCollector> _subscribedCollector;
  engine::SubscriptionToken _nearestChanged;
};

}  // namespace bonebox::npc
