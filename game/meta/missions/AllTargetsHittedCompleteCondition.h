/*
 * Works with two lists: _targets, the handles given by the scene or by code, and _targetsList, the
 * subscriptions still waiting for a hit, which enabling fills and hits shrink.
 */
#pragma once
// Won when every target of the scene has been hit; each target counts once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/entities/props/Targets.h"
#include "game/meta/missions/MissionConditions.h"

namespace bonebox {

class AllTargetsHittedCompleteCondition : public engine::Component, public IMissionCompleteCondition {
 public:
  void OnEnable() override;
  void OnDisable() override;
  size_t TargetsLeft() const { return _targetsList.size(); }
  // Call it while the component is disabled: OnEnable subscribes from these handles and OnDisable
  // needs the same ones to unsubscribe.
  void SetTargets(std::vector<TargetTrap*> targets) { _targets.assign(targets.begin(), targets.end()); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_targets", &AllTargetsHittedCompleteCondition::_targets);
  }

 private:
  struct Listening {
    TargetTrap* target;
    engine::SubscriptionToken token;
  };
  void OnTargetHit(TargetTrap* target);

  std::vector<engine::Handle<TargetTrap>> _targets;
  std::vector<Listening> _targetsList;
};

}  // namespace bonebox
