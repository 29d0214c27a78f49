#pragma once
// The arithmetic of placing the spawner's preview: where the cast box stops, the snap of
// buildings to the one-unit grid, and the pose of a renderer copied under the preview.
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

namespace engine {
class Transform;
}

namespace bonebox {

// The preview's position when the box cast from `camera` along `forward` stopped after `distance`
// (buildings cast a box half as big, so their centre offset is halved too).
engine::Vector3 PreviewPosition(const engine::Vector3& camera, const engine::Vector3& forward,
                                const engine::Vector3& boundsCenter, float distance, bool building);

// How far a box must move along the level direction `level` (y ignored) until, seen from above, it
// no longer meets `obstacle`, with `clearance` to spare; 0 when it does not meet it or cannot get
// clear that way (a level direction of zero length).
float ClearingDistance(const engine::Bounds& box, const engine::Bounds& obstacle, const engine::Vector3& level, float clearance);

// The half size of the world-axis box around a box of half size `extents` turned by `rotation`.
engine::Vector3 TurnedExtents(const engine::Vector3& extents, const engine::Quaternion& rotation);

// A random offset of at most 0.001 on each axis: characters and props spawned at the same pose
// do not start exactly inside each other.
engine::Vector3 SpawnJitter();

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float RoundHalfToEven(float value);

// A building's position on the grid, with its record's placing offset.
engine::Vector3 SnapBuildingPosition(const engine::Vector3& position, const engine::Vector3& placingOffset);

// The local pose that keeps `part` where it is in the world when placed under `root`: position
// and rotation relative to the root, and its world scale divided by the root's, per axis.
struct LocalPose {
  engine::Vector3 position{0};
  engine::Quaternion rotation{1, 0, 0, 0};
  engine::Vector3 scale{1};
};
LocalPose LocalPoseUnder(const engine::Transform& root, const engine::Transform& part);

}  // namespace bonebox
