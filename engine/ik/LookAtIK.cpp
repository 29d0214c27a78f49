/*
 * Spends a limited angle along the spine and then on the head, always measuring from the head's
 * looking axis to the look point. Each turn changes the head's direction, so the angle is measured
 * again before the next. The animated rotations are remembered first and blended in last.
 */
#include "engine/ik/LookAtIK.h"

#include <algorithm>

#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LookAtIK, "engine.LookAtIK")

float LookAtIK::TurnToward(Transform& bone, const Transform& headBone, float degrees) const {
  const Vector3 look = headBone.TransformDirection(headAxis);
  const Vector3 wanted = _lookPosition - headBone.position();
  const float angle = math::Angle(look, wanted);
  // Also keeps the division by `angle` below away from zero.
  if (angle < 1e-4f || degrees <= 0) return 0;
  const float turn = std::min(angle, degrees);
  const Quaternion full = math::FromToRotation(look, wanted);
  bone.SetRotation(glm::normalize(math::Slerp(Quaternion(1, 0, 0, 0), full, turn / angle) * bone.rotation()));
  return turn;
}

void LookAtIK::Solve() {
  // The position is copied, so if the target goes away the last point seen stays in use.
  if (Transform* t = target.Get()) _lookPosition = t->position();
  Transform* headBone = head.Get();
  const float w = std::clamp(weight, 0.0f, 1.0f);
  if (!headBone || w <= 0) return;
  _animated.Remember(spine, headBone);

  // The limit is measured on the animated pose and used up bone by bone.
  const float animatedAngle = math::Angle(headBone->TransformDirection(headAxis), _lookPosition - headBone->position());
  const bool clamped = animatedAngle > maxAngle;
  // With the point 120 degrees off, `maxAngle` 90, `bodyWeight` 0.3 and three spine bones, each
  // bone may turn 90 * 0.3 / 3 = 9 degrees, which leaves 63 for the head.
  float limit = std::min(animatedAngle, std::max(maxAngle, 0.0f));
  size_t live = 0;
  for (const auto& b : spine) live += b ? 1 : 0;
  if (live > 0) {
    const float share = limit * std::clamp(bodyWeight, 0.0f, 1.0f) / static_cast<float>(live);
    for (const auto& b : spine)
      if (Transform* bone = b.Get()) limit -= TurnToward(*bone, *headBone, share);
  }
  // Within the limit the head finishes the turn exactly (the spine moved it a little).
  const float now = math::Angle(headBone->TransformDirection(headAxis), _lookPosition - headBone->position());
  // When clamped, the head gets only the unused part of the limit; otherwise it may close the
  // whole remaining angle.
  const float left = clamped ? std::min(limit, now) : now;
  TurnToward(*headBone, *headBone, left * std::clamp(headWeight, 0.0f, 1.0f));
  _animated.Blend(spine, headBone, w);
}

}  // namespace engine
