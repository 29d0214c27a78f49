/*
 * Does the geometry for placing previews and spawned things, with results that depend only on the
 * arguments, except for SpawnJitter, which draws from one generator kept between calls. Extents
 * are half sizes throughout.
 */
#include "game/sandbox/tools/SpawnPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace bonebox {

engine::Vector3 PreviewPosition(const engine::Vector3& camera, const engine::Vector3& forward,
                                const engine::Vector3& boundsCenter, float distance, bool building) {
  // With the camera at (0, 2, 0), forward (0, 0, 1), distance 5 and bounds centre (0, 1, 0), a
  // prop's pivot lands at (0, 1, 5) and a building's at (0, 1.5, 5).
  const engine::Vector3 centre = building ? boundsCenter * 0.5f : boundsCenter;
  return camera - centre + forward * distance;
}

float ClearingDistance(const engine::Bounds& box, const engine::Bounds& obstacle, const engine::Vector3& level, float clearance) {
  const engine::Vector2 direction(level.x, level.z);
  const float length = glm::length(direction);
  if (length < 1e-5f) return 0.0f;
  const engine::Vector2 unit = direction / length;
  const engine::Vector3 lo = obstacle.min() - box.extents - engine::Vector3(clearance);
  const engine::Vector3 hi = obstacle.max() + box.extents + engine::Vector3(clearance);
  // The box's centre against the obstacle grown by the box: where that ray leaves the grown
  // rectangle is where the box stops meeting the obstacle.
  float exit = std::numeric_limits<float>::max();
  const int axes[2] = {0, 2};
  for (int i = 0; i < 2; ++i) {
    const int axis = axes[i];
    const float origin = box.center[axis];
    if (origin < lo[axis] || origin > hi[axis]) return 0.0f;  // apart already
    if (std::fabs(unit[i]) < 1e-6f) continue;
    // Leaving along either axis is enough, so the nearer exit wins. From 0 with both upper edges
    // at 2, the unit direction (0.6, 0.8) gives 3.33 and 2.5, so the box moves 2.5.
    exit = std::min(exit, ((unit[i] > 0 ? hi[axis] : lo[axis]) - origin) / unit[i]);
  }
  return exit == std::numeric_limits<float>::max() ? 0.0f : exit;
}

engine::Vector3 TurnedExtents(const engine::Vector3& extents, const engine::Quaternion& rotation) {
  const glm::mat3 turn = glm::mat3_cast(rotation);
  engine::Vector3 out(0);
  // Absolute values stop opposite signs from cancelling: extents (1, 2, 3) under a quarter turn of
  // yaw become (3, 2, 1).
  for (int column = 0; column < 3; ++column) out += glm::abs(turn[column]) * extents[column];
  return out;
}

engine::Vector3 SpawnJitter() {
  static engine::Random random;
  // Separate statements fix the order of the draws, which function arguments would not.
  const float x = random.Range(-0.001f, 0.001f);
  const float y = random.Range(-0.001f, 0.001f);
  const float z = random.Range(-0.001f, 0.001f);
  return engine::Vector3(x, y, z);
}

float RoundHalfToEven(float value) {
  // Only exact halves need care, since std::round takes them away from zero.
  if (std::fabs(value - std::trunc(value)) != 0.5f) return std::round(value);
  const float down = std::floor(value);  // the two neighbours are `down` and `down + 1`
  // For -2.5, `down` is -3 and odd, so the result is -2.
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

engine::Vector3 SnapBuildingPosition(const engine::Vector3& position, const engine::Vector3& placingOffset) {
  // The offset is added after rounding and so survives it: 2.6 with an offset of 0.25 gives 3.25.
  return engine::Vector3(RoundHalfToEven(position.x), RoundHalfToEven(position.y), RoundHalfToEven(position.z)) +
         placingOffset;
}

LocalPose LocalPoseUnder(const engine::Transform& root, const engine::Transform& part) {
  LocalPose pose;
  pose.position = root.InverseTransformPoint(part.position());
  pose.rotation = glm::inverse(root.rotation()) * part.rotation();
  const engine::Vector3 rootScale = root.lossyScale();
  const engine::Vector3 partScale = part.lossyScale();
  // An axis where the root's scale is zero cannot be divided, so the part's own world scale is
  // used there.
  for (int axis = 0; axis < 3; ++axis)
    pose.scale[axis] = rootScale[axis] != 0.0f ? partScale[axis] / rootScale[axis] : partScale[axis];
  return pose;
}

}  // namespace bonebox
