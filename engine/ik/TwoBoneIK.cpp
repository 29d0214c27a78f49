#include "engine/ik/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/math/VectorMath.h"

namespace engine::ik {

namespace {

constexpr float kEpsilon = 1e-5f;

Vector3 AnyPerpendicular(const Vector3& d) {
  const Vector3 axis = std::abs(d.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  return glm::normalize(glm::cross(d, axis));
}

// The part of `v` perpendicular to unit `d`, normalised; zero when `v` lies along `d`.
Vector3 PerpendicularPart(const Vector3& v, const Vector3& d) {
  const Vector3 p = v - d * glm::dot(v, d);
  const float len = glm::length(p);
  return len > kEpsilon ? p / len : Vector3(0.0f);
}

// Turns `bone` so that the direction from `pivot` to `from` points at `to`.
void Aim(Transform& bone, const Vector3& pivot, const Vector3& from, const Vector3& to) {
  const Vector3 a = from - pivot, b = to - pivot;
  if (glm::length(a) < kEpsilon || glm::length(b) < kEpsilon) return;
  bone.SetRotation(glm::normalize(math::FromToRotation(a, b) * bone.rotation()));
}

}  // namespace

void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal) {
  const float wPos = std::clamp(goal.positionWeight, 0.0f, 1.0f);
  const float wRot = std::clamp(goal.rotationWeight, 0.0f, 1.0f);
  if (wPos > 0) {
    const Vector3 u = upper.position(), m = middle.position(), e = end.position();
    const float a = glm::length(m - u), b = glm::length(e - m);
    const Vector3 target = glm::mix(e, goal.position, wPos);
    const Vector3 toTarget = target - u;
    const float targetDistance = glm::length(toTarget);
    if (a > kEpsilon && b > kEpsilon && targetDistance > kEpsilon) {
      const Vector3 d = toTarget / targetDistance;
      // Reach is limited to a straight limb; a target too close folds it as far as the bones allow.
      const float c = std::clamp(targetDistance, std::abs(a - b) + kEpsilon, a + b - kEpsilon);
      Vector3 bend = PerpendicularPart(m - u, d);
      if (goal.bendGoal) {
        const Vector3 wanted = PerpendicularPart(*goal.bendGoal - u, d);
        const Vector3 mixed = glm::mix(bend, wanted, std::clamp(goal.bendGoalWeight, 0.0f, 1.0f));
        if (glm::length(mixed) > kEpsilon) bend = glm::normalize(mixed);
      }
      if (glm::length(bend) < 0.5f) bend = AnyPerpendicular(d);
      const float cosA = std::clamp((a * a + c * c - b * b) / (2 * a * c), -1.0f, 1.0f);
      const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
      const Vector3 middleTarget = u + d * (a * cosA) + bend * (a * sinA);
      Aim(upper, u, m, middleTarget);
      const Vector3 reach = u + d * c;
      Aim(middle, middle.position(), end.position(), reach);
    }
  }
  if (wRot > 0) end.SetRotation(glm::normalize(glm::slerp(end.rotation(), goal.rotation, wRot)));
}

}  // namespace engine::ik
