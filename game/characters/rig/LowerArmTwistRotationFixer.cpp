/*
 * Works out a rotation for the twist bone each LateUpdate from the hand's reference frame.
 */
#include "game/characters/rig/LowerArmTwistRotationFixer.h"

#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void LowerArmTwistRotationFixer::LateUpdate() {
  engine::Transform* twist = _twist.Get();
  const engine::Transform* offset = _offsetInsideHand.Get();
  if (!twist || !offset) return;
  const engine::Vector3 handRight = offset->rotation() * engine::Vector3(1, 0, 0);
  const engine::Vector3 twistRight = twist->rotation() * engine::Vector3(1, 0, 0);
  // Swings the hand frame until its right axis lies along the twist bone's, so at full blend the
  // bone keeps its direction and takes over only the hand's roll.
  const engine::Quaternion target = engine::math::FromToRotation(handRight, twistRight) * offset->rotation();
  // The blend starts from this object's rotation, not the twist bone's current one.
  twist->SetRotation(engine::math::Slerp(transform().rotation(), target, _lerpValue));
}

ENGINE_REGISTER_COMPONENT(LowerArmTwistRotationFixer, "bonebox.LowerArmTwistRotationFixer")

}  // namespace bonebox
