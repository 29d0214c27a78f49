#pragma once
// Walks its object along a navigation agent by root motion: the agent only plans (it never moves
// the object), the gap between its next position and the object, seen along the object's right
// and forward axes and smoothed over 0.15 s, drives the animator's move flag, "InputMagnitude"
// and forward speed, and the animation's root motion moves the object on the ground (its height
// follows the agent). StopMoving halts the walk for a second and leaves the agent stopped.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/math/Types.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class NavmeshLocomotion : public engine::Component, public engine::IAnimatorMoveReceiver {
 public:
  static constexpr float kSmoothingSeconds = 0.15f;
  static constexpr float kStopSeconds = 1.0f;

  void Start() override;
  void Update() override;
  void OnAnimatorMove(engine::Animator& animator) override;
  void StopMoving();

  bool CanMove() const { return canMove; }
  const engine::Vector2& Velocity() const { return velocity; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("smoothDeltaPosition", &NavmeshLocomotion::smoothDeltaPosition);
    f.Field("velocity", &NavmeshLocomotion::velocity);
    f.Field("moveBool", &NavmeshLocomotion::moveBool);
    f.Field("moveBool0", &NavmeshLocomotion::moveBool0);
    f.Field("moveBool1", &NavmeshLocomotion::moveBool1);
    f.Field("velxFloat", &NavmeshLocomotion::velxFloat);
    f.Field("velzFloat", &NavmeshLocomotion::velzFloat);
    f.Field("canMove", &NavmeshLocomotion::canMove);
  }

 private:
  engine::Sequence Stopping();

  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Vector2 smoothDeltaPosition{0};
  engine::Vector2 velocity{0};
  std::string moveBool = "move";
  // The stop flags and the sideways speed of the walking animator; this walker does not set them.
  std::string moveBool0 = "IsStopLU";
  std::string moveBool1 = "IsStopRU";
  std::string velxFloat = "X";
  std::string velzFloat = "Z";
  bool canMove = true;
  engine::SequenceHandle _stopping;
};

}  // namespace bonebox
