#include "game/sandbox/tools/SpawnPlacement.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace bonebox {

engine::Vector3 PreviewPosition(const engine::Vector3& camera, const engine::Vector3& forward,
                                const engine::Vector3& boundsCenter, float distance, bool building) {
  const engine::Vector3 centre = building ? boundsCenter * 0.5f : boundsCenter;
  return camera - centre + forward * distance;
}

engine::Vector3 SpawnJitter() {
  static engine::Random random;
  const float x = random.Range(-0.001f, 0.001f);
  const float y = random.Range(-0.001f, 0.001f);
  const float z = random.Range(-0.001f, 0.001f);
  return engine::Vector3(x, y, z);
}

float RoundHalfToEven(float value) {
  if (std::fabs(value - std::trunc(value)) != 0.5f) return std::round(value);
  const float down = std::floor(value);  // the two neighbours are `down` and `down + 1`
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

engine::Vector3 SnapBuildingPosition(const engine::Vector3& position, const engine::Vector3& placingOffset) {
  return engine::Vector3(RoundHalfToEven(position.x), RoundHalfToEven(position.y), RoundHalfToEven(position.z)) +
         placingOffset;
}

LocalPose LocalPoseUnder(const engine::Transform& root, const engine::Transform& part) {
  LocalPose pose;
  pose.position = root.InverseTransformPoint(part.position());
  pose.rotation = glm::inverse(root.rotation()) * part.rotation();
  const engine::Vector3 rootScale = root.lossyScale();
  const engine::Vector3 partScale = part.lossyScale();
  for (int axis = 0; axis < 3; ++axis)
    pose.scale[axis] = rootScale[axis] != 0.0f ? partScale[axis] / rootScale[axis] : partScale[axis];
  return pose;
}

}  // namespace bonebox
