/*
 * Builds the list of targets still to be hit when enabled, and takes a target out at its first
 * hit. The hit that empties the list raises MissionComplete, so a scene without targets does not
 * win by itself.
 */
#include "game/meta/missions/AllTargetsHittedCompleteCondition.h"

#include <algorithm>

#include "engine/serialization/Registration.h"

namespace bonebox {

void AllTargetsHittedCompleteCondition::OnEnable() {
  for (auto& handle : _targets)
    if (TargetTrap* target = handle.Get())
      _targetsList.push_back({target, target->TargetHit.Subscribe([this](TargetTrap* t) { OnTargetHit(t); })});
}

void AllTargetsHittedCompleteCondition::OnTargetHit(TargetTrap* target) {
  auto found = std::find_if(_targetsList.begin(), _targetsList.end(), [target](const Listening& l) { return l.target == target; });
  if (found == _targetsList.end()) return;
  target->TargetHit.Unsubscribe(found->token);
  _targetsList.erase(found);
  if (_targetsList.empty()) MissionComplete.Raise();
}

void AllTargetsHittedCompleteCondition::OnDisable() {
  // The list holds raw pointers, so a target is touched only if one of the handles still resolves
  // to it.
  for (Listening& listening : _targetsList)
    for (auto& handle : _targets)
      if (handle.Get() == listening.target) listening.target->TargetHit.Unsubscribe(listening.token);
  _targetsList.clear();
}

ENGINE_REGISTER_TYPE(AllTargetsHittedCompleteCondition, "bonebox.AllTargetsHittedCompleteCondition", ::engine::Component,
                     IMissionCompleteCondition)

}  // namespace bonebox
