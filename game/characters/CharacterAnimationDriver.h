#pragma once
// Turns the locomotion's animation state into the humanoid controller's parameters ("Forward",
// "Turn", "Right", "Crouch", "OnGround", "IsStrafing", "Jump", "JumpLeg"), says whether the base
// layer is in a grounded state, and hands the animator's root motion to the locomotion once per
// frame instead of letting the animator move its object. Sits on the animator's object.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace bonebox {

class CharacterPuppet;

class CharacterAnimationDriver : public engine::Component, public engine::IAnimatorMoveReceiver {
 public:
  static constexpr const char* kGroundedDirectional = "Grounded Directional";
  static constexpr const char* kGroundedStrafe = "Grounded Strafe";

  bool animationGrounded() const;
  void OnAnimatorMove(engine::Animator& animator) override;
  void Awake() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("locomotion", &CharacterAnimationDriver::_locomotion);
  }

 private:
  engine::Handle<CharacterPuppet> _locomotion;
  engine::Handle<engine::Animator> _animator;
  // The jump flag stays up for the whole flight; the animator's trigger is pulled once, at the
  // take-off, or the unconsumed trigger would start a second jump clip right after the landing.
  bool _jumpSeen = false;
};

}  // namespace bonebox
