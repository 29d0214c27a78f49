#pragma once
// The trigger volumes of a mission scene. The entity of a collider is the one found on the
// collider's object or the nearest of its parents; colliders of no entity are ignored.
// - PlayerEnteredToTriggerCompleteCondition: won when what the player controls (the character on
//   foot, the vehicle while driving) enters the volume.
// - PlayerOutOfBoundsFailCondition: lost when it leaves the playing area; exits in the first
//   second of game time after the scene starts do not count (the volume is off until then).
// - OutOfBoundsCharacterKiller: ends the health of any entity with health that leaves the volume,
//   the player's character included.
// The physics reports a collider as leaving every volume it was in when it stops colliding
// (switched off, its object switched off, its body no longer detecting collisions), although it
// has not moved: a knocked-down character's capsule stops colliding while the ragdoll lies inside
// the area. Only colliders that moved out count.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/CollisionHandlers.h"
#include "game/meta/missions/MissionConditions.h"

namespace engine {
class Collider;
}

namespace bonebox {

class IInteractable;
class IPlayer;

// The entity a collider belongs to, or none.
IInteractable* EntityOf(const engine::Collider& collider);
// Whether a collider reported as leaving a volume left it by moving (see above).
bool MovedOut(const engine::Collider& collider);

class PlayerEnteredToTriggerCompleteCondition : public engine::Component,
                                                public IMissionCompleteCondition,
                                                public engine::ITriggerHandler {
 public:
  void Construct(IPlayer* player) { _player = player; }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  IPlayer* _player = nullptr;
};

class PlayerOutOfBoundsFailCondition : public engine::Component,
                                       public IMissionFailCondition,
                                       public engine::ITriggerHandler {
 public:
  void Construct(IPlayer* player);
  void Start() override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Sequence SwitchOnAfterASecond();

  IPlayer* _player = nullptr;
};

class OutOfBoundsCharacterKiller : public engine::Component, public engine::ITriggerHandler {
 public:
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace bonebox
