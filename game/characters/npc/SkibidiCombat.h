#pragma once
// The creature's fight: combat mode on, its head on the nearest target's aim point, volleys for
// two seconds and a pause of two, for as long as a target is bound. It drives the creature only
// through its facade (ISkibidi with its shooter and mover roles), so any creature can run it.
#include "engine/behaviour/BBParameter.h"
#include "game/characters/npc/FireCycleTask.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/entities/interactive/TargetCollector.h"

namespace bonebox::npc {

class SkibidiCombat : public FireCycleTask {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_skibidi", &SkibidiCombat::_skibidi);
    f.Field("_targetCollector", &SkibidiCombat::_targetCollector);
  }

 protected:
  void OnExecute() override;
  void OnStop() override;
  void LookAt(ITarget& target) override;
  void SetShooting(bool shooting) override;

 private:
  engine::BBParameter<ISkibidi*> _skibidi;
  engine::BBParameter<TargetCollector*> _targetCollector;
};

}  // namespace bonebox::npc
