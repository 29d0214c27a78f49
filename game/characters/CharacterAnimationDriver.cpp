/*
 * Each Update copies the locomotion's animation state into the animator's parameters, and each
 * OnAnimatorMove carries the animator's position and rotation deltas the other way, into the
 * locomotion's Move. Both need the serialized locomotion handle and do nothing while it is empty;
 * the animator handle is filled in Awake. Only the last jump flag is kept between frames.
 */
#include "game/characters/CharacterAnimationDriver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterPuppet.h"

namespace bonebox {

void CharacterAnimationDriver::Awake() { _animator = gameObject().GetComponent<engine::Animator>(); }

bool CharacterAnimationDriver::animationGrounded() const {
  engine::Animator* animator = _animator.Get();
  if (!animator) return true;
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  return info.IsName(kGroundedDirectional) || info.IsName(kGroundedStrafe);
}

void CharacterAnimationDriver::Update() {
  engine::Animator* animator = _animator.Get();
  CharacterPuppet* locomotion = _locomotion.Get();
  if (!animator || !locomotion) return;
  const CharacterPuppet::AnimState& state = locomotion->animState();
  const engine::Vector3 move = state.moveDirection;
  // Directional: forward speed and how far off the facing the wanted direction lies; strafe:
  // the local move itself.
  float turn = 0;
  if (!state.isStrafing) {
    if (auto* root = locomotion->animatorRoot()) {
      const engine::Vector3 wanted = locomotion->userControl() ? locomotion->userControl()->state.move : engine::Vector3(0);
      // Squared length 1e-10 means length 1e-5: a shorter wish has no usable angle, so the turn
      // stays 0.
      if (glm::dot(wanted, wanted) > 1e-10f)
        turn = engine::math::SignedAngle(root->forward(), wanted, root->up()) / 90.0f;
    }
  }
  animator->SetFloat("Forward", move.z);
  animator->SetFloat("Right", move.x);
  // A wanted direction 45 degrees off the facing gives 0.5; from 90 degrees on it saturates at 1
  // or -1.
  animator->SetFloat("Turn", std::clamp(turn, -1.0f, 1.0f));
  animator->SetBool("Crouch", state.crouch);
  animator->SetBool("OnGround", state.onGround);
  animator->SetBool("IsStrafing", state.isStrafing);
  if (state.jump && !_jumpSeen) animator->SetTrigger("Jump");
  // Stored on every pass, so the flag going down re-arms the trigger for the next jump.
  _jumpSeen = state.jump;
}

void CharacterAnimationDriver::OnAnimatorMove(engine::Animator& animator) {
  if (CharacterPuppet* locomotion = _locomotion.Get())
    locomotion->Move(animator.deltaPosition(), animator.deltaRotation());
}

ENGINE_REGISTER_COMPONENT(CharacterAnimationDriver, "bonebox.CharacterAnimationDriver")

}  // namespace bonebox
