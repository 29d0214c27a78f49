/*
 * Hands the target's pose and one shared weight to the animator for the chosen goal on each IK
 * call.
 */
#include "game/characters/rig/FootIK.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void FootIK::OnAnimatorIK(engine::Animator& animator, int) {
  engine::Animator* own = _animator.Get();
  const engine::Transform* target = _ikTarget.Get();
  // With _animator unset, whichever animator calls is served; once set, others are ignored.
  if ((own && own != &animator) || !target) return;
  animator.SetIKPositionWeight(_ikGoal, _weight);
  animator.SetIKRotationWeight(_ikGoal, _weight);
  animator.SetIKPosition(_ikGoal, target->position());
  animator.SetIKRotation(_ikGoal, target->rotation());
}

ENGINE_REGISTER_COMPONENT(FootIK, "bonebox.FootIK")

}  // namespace bonebox
