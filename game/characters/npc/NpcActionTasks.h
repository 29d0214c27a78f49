#pragma once
// The action tasks NPC behaviour graphs are made of. Each drives its character through the
// controller's public operations, so what actually happens (a punch refused while off balance, a
// shot with no gun) stays the character's affair. Every task here ends with success; the graph
// picks what comes next through its conditions.
//
// Parameters name blackboard variables that the entities factory fills for the spawned character
// (see NpcBlackboard.h): "character", "targetCollector", "moveable", "rotateable", "moveableRoot".
#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/Tasks.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/characters/npc/ChaseRoute.h"
#include "game/characters/npc/FireCycleTask.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/TargetCollector.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox::npc {

// Does nothing and never ends: a placeholder state for emotions the characters do not show yet.
class ActivateEmotion : public engine::ActionTask<> {
 public:
  template <class L>
  static void DeclareFields(L&) {}
};

// Walks at the nearest target until there is none: round obstacles along the level's navmesh
// where there is one, straight (all three axes, world space) otherwise (see ChaseRoute.h). The
// graph leaves it through a distance condition.
class Chase : public engine::ActionTask<> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_character", &Chase::_character);
    f.Field("_targetCollector", &Chase::_targetCollector);
  }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop() override;

 private:
  engine::BBParameter<RagdollCharacterController*> _character;
  engine::BBParameter<TargetCollector*> _targetCollector;
  ChaseRoute _route;
};

// Fights the nearest target with the held firearm: two seconds of fire, two of pause, for as long
// as a target is bound; looks at each new nearest target at once. Unarmed, it ends at once.
class Combat : public FireCycleTask {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_character", &Combat::_character);
    f.Field("_targetCollector", &Combat::_targetCollector);
  }

 protected:
  void OnExecute() override;
  void OnStop() override;
  void LookAt(ITarget& target) override;
  void SetShooting(bool shooting) override;

 private:
  engine::BBParameter<RagdollCharacterController*> _character;
  engine::BBParameter<TargetCollector*> _targetCollector;
};

// Boards the nearest target's vehicle when it has no driver and the character stands, and drives
// it about at random until the character is let out.
class Drive : public engine::ActionTask<> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_character", &Drive::_character);
    f.Field("_targetCollector", &Drive::_targetCollector);
  }

 protected:
  void OnExecute() override;
  void OnStop() override;

 private:
  engine::BBParameter<RagdollCharacterController*> _character;
  engine::BBParameter<TargetCollector*> _targetCollector;
  engine::Handle<IVehicle> vehicle;  // weak: a wrecked car may go while it is driven
  engine::SubscriptionToken _driverOut;
};

// One request to the character, then done.
class Hit : public engine::ActionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  void OnExecute() override;
};
class Jump : public engine::ActionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  void OnExecute() override;
};
class Kick : public engine::ActionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  void OnExecute() override;
};
class Punch : public engine::ActionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  void OnExecute() override;
};

// Stands still, relaxed.
class Idle : public engine::ActionTask<RagdollCharacterController> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  void OnExecute() override;
};

// Runs off 10 degrees to the side of where the body faced when it began, keeping that direction
// however the body turns; never ends by itself.
class PanicFlee : public engine::ActionTask<> {
 public:
  static constexpr float kTurnDegrees = 10.0f;
  const engine::Vector3& Direction() const { return direction; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_moveable", &PanicFlee::_moveable);
    f.Field("_rotateable", &PanicFlee::_rotateable);
    f.Field("_moveableRoot", &PanicFlee::_moveableRoot);
  }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop() override;

 private:
  engine::BBParameter<IMoveable*> _moveable;
  engine::BBParameter<IRotateable*> _rotateable;
  engine::BBParameter<engine::Transform*> _moveableRoot;
  engine::Vector3 direction{0.0f};
};

// Markers templates may carry; they do nothing.
class StopMoving : public engine::Component {};
class TargetLost : public engine::Component {};

}  // namespace bonebox::npc
