/*
 * Solves by measuring the remaining aim error again before each bone turns, so later bones correct
 * what earlier ones left. The animated rotations are remembered before the first turn, because the
 * final blend fades back to them.
 */
#include "engine/ik/AimIK.h"

#include <algorithm>

#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AimIK, "engine.AimIK")

float AimIK::AimError() const {
  // With no aim transform the error reads as 0, the same as being on target.
  const Transform* aim = aimTransform.Get();
  if (!aim) return 0;
  return math::Angle(aim->TransformDirection(axis), GoalPosition() - aim->position());
}

void AimIK::Solve() {
  Transform* aim = aimTransform.Get();
  const float w = std::clamp(weight, 0.0f, 1.0f);
  if (!aim || w <= 0 || bones.empty()) return;
  _animated.Remember(bones);
  const Vector3 goal = GoalPosition();
  const int passes = std::clamp(iterations, 1, kMaxIterations);
  for (int pass = 0; pass < passes && AimError() > tolerance; ++pass) {
    size_t left = 0;
    for (const auto& b : bones) left += b ? 1 : 0;
    for (const auto& b : bones) {
      Transform* bone = b.Get();
      if (!bone) continue;
      const Quaternion full = math::FromToRotation(aim->TransformDirection(axis), goal - aim->position());
      // Empty handles are not counted, so the last live bone gets share 1. With three bones and 30
      // degrees to go, the shares 1/3, 1/2 and 1 turn about 10 degrees each.
      const float share = 1.0f / static_cast<float>(left--);
      bone->SetRotation(glm::normalize(math::Slerp(Quaternion(1, 0, 0, 0), full, share) * bone->rotation()));
    }
  }
  _animated.Blend(bones, nullptr, w);
}

}  // namespace engine
