#pragma once
// The conditions NPC graphs choose their transitions with, and the small tasks of character
// graphs: health, balance, detection and the entity's own lifecycle. Distances are Euclidean in
// world space and compared strictly ("within 3 m" is false at exactly 3 m).
#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/Tasks.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/sensors/RangeSensor.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/TargetCollector.h"

namespace bonebox::npc {

class CharacterHasFirearm : public engine::ConditionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return agent()->CurentShootable() != nullptr; }
};

class CharacterHasMeleeWeapon : public engine::ConditionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return agent()->CurentHittable() != nullptr; }
};

// Both transforms set and closer than `_distance`.
class CheckTransformDistance : public engine::ConditionTask<> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_firstTransform", &CheckTransformDistance::_firstTransform);
    f.Field("_secondTransform", &CheckTransformDistance::_secondTransform);
    f.Field("_distance", &CheckTransformDistance::_distance);
  }

 protected:
  bool OnCheck() override;

 private:
  engine::BBParameter<engine::Transform*> _firstTransform;
  engine::BBParameter<engine::Transform*> _secondTransform;
  engine::BBParameter<float> _distance;
};

// The nearest target's root closer than `_distance` to the character's; false with no target.
class DistanceToTarget : public engine::ConditionTask<> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_character", &DistanceToTarget::_character);
    f.Field("_targetCollector", &DistanceToTarget::_targetCollector);
    f.Field("_distance", &DistanceToTarget::_distance);
  }

 protected:
  bool OnCheck() override;

 private:
  engine::BBParameter<RagdollCharacterController*> _character;
  engine::BBParameter<TargetCollector*> _targetCollector;
  engine::BBParameter<float> _distance;
};

class RagdollBalanced : public engine::ConditionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return agent()->IsBalanced(); }
};

// Named for the state it guards, it holds while the character stands: the same test as
// RagdollBalanced, which graphs negate where they mean "fell".
class LostBalance : public engine::ConditionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return agent()->IsBalanced(); }
};

class SeeTarget : public engine::ConditionTask<TargetCollector> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return agent()->NearestObject() != nullptr; }
};

class HealthEnded : public engine::ConditionTask<HealthContainer> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return agent()->IsHealthEnded(); }
};

class HealthGreaterThan : public engine::ConditionTask<HealthContainer> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("value", &HealthGreaterThan::value);
  }
  float value = 0;

 protected:
  bool OnCheck() override { return static_cast<float>(agent()->CurentHealth()) > value; }
};

class HealthLessThan : public engine::ConditionTask<HealthContainer> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("value", &HealthLessThan::value);
  }
  float value = 0;

 protected:
  bool OnCheck() override { return static_cast<float>(agent()->CurentHealth()) < value; }
};

// Latched: true once the sensor detected anything since the condition was last enabled.
class ObjectDetected : public engine::ConditionTask<engine::RangeSensor> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return _objectDetected; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _objectDetected = false;
  engine::Handle<engine::RangeSensor> _sensor;
  engine::SubscriptionToken _detected;
};

// Entity lifecycle actions of character graphs; activating and deactivating only end (nothing is
// settled for what they would mean from a graph).
class ActivateInteractableObject : public engine::ActionTask<InteractableObject> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  std::string Summary() const override { return "Activate {0}"; }
  void OnExecute() override { EndAction(true); }
};

class DeactivateInteractableObject : public engine::ActionTask<InteractableObject> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  std::string Summary() const override { return "Deactivate {0}"; }
  void OnExecute() override { EndAction(true); }
};

class DestroyInteractableObject : public engine::ActionTask<InteractableObject> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  std::string Summary() const override { return "Destroy {0}"; }
  void OnExecute() override;
};

}  // namespace bonebox::npc
