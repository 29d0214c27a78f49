/*
 * Answers the distance and detection questions that graphs ask, and destroys an entity on request.
 * The distance checks work from current positions at each call and hold nothing between calls.
 * Detection instead depends on an event, so it is remembered in a flag between enabling and
 * disabling.
 */
#include "game/characters/npc/NpcConditionTasks.h"

#include <glm/geometric.hpp>

#include "engine/serialization/Registration.h"

namespace bonebox::npc {

bool CheckTransformDistance::OnCheck() {
  engine::Transform* first = _firstTransform.value();
  engine::Transform* second = _secondTransform.value();
  // An unset transform gives false before any position is read. As distances are never negative, a
  // limit of zero or less is never met.
  return first && second && glm::distance(first->position(), second->position()) < _distance.value();
}

bool DistanceToTarget::OnCheck() {
  RagdollCharacterController* character = _character.value();
  TargetCollector* collector = _targetCollector.value();
  ITarget* target = collector ? collector->NearestObject() : nullptr;
  // A missing character, target or root counts as not near. A graph that negates this condition
  // therefore gets true both for a distant target and for none at all.
  if (!character || !target || !target->TargetRoot() || !character->TargetRoot()) return false;
  return glm::distance(target->TargetRoot()->position(), character->TargetRoot()->position()) < _distance.value();
}

void ObjectDetected::OnEnable() {
  // Cleared before subscribing, so a detection from an earlier spell does not count in this one.
  _objectDetected = false;
  // Remembers the very sensor subscribed to, so that OnDisable unsubscribes from that one and can
  // tell if it has gone.
  _sensor = agent();
  _detected = agent()->Detected.Subscribe([this](engine::GameObject*, engine::RangeSensor*) { _objectDetected = true; });
}

void ObjectDetected::OnDisable() {
  _objectDetected = false;
  // The lambda captures this condition, so it must not stay subscribed once the condition is
  // disabled.
  if (engine::RangeSensor* sensor = _sensor.Get()) sensor->Detected.Unsubscribe(_detected);
  _sensor = {};
  _detected = {};
}

void DestroyInteractableObject::OnExecute() {
  agent()->Destroy();
  EndAction(true);
}

ENGINE_REGISTER_TYPE(CharacterHasFirearm, "bonebox.CharacterHasFirearm", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(CharacterHasMeleeWeapon, "bonebox.CharacterHasMeleeWeapon", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(CheckTransformDistance, "bonebox.CheckTransformDistance", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(DistanceToTarget, "bonebox.DistanceToTarget", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(RagdollBalanced, "bonebox.RagdollBalanced", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(LostBalance, "bonebox.LostBalance", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(SeeTarget, "bonebox.SeeTarget", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(HealthEnded, "bonebox.HealthEnded", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(HealthGreaterThan, "bonebox.HealthGreaterThan", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(HealthLessThan, "bonebox.HealthLessThan", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(ObjectDetected, "bonebox.ObjectDetected", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(ActivateInteractableObject, "bonebox.ActivateInteractableObject", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(DeactivateInteractableObject, "bonebox.DeactivateInteractableObject", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(DestroyInteractableObject, "bonebox.DestroyInteractableObject", ::engine::ActionTaskBase)

}  // namespace bonebox::npc
