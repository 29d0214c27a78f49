#pragma once
// The analytic two-bone limb solve (thigh-calf-foot, upper arm-forearm-hand): rotates the upper
// and middle bones so the end reaches the target, bending in the plane of the bend goal. A target
// out of reach straightens the limb toward it. Works on world transforms; does not allocate.
#include <optional>

#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine::ik {

struct TwoBoneGoal {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float positionWeight = 0;
  float rotationWeight = 0;
  // A world point the middle joint bends toward (knee forward, elbow back); without one the
  // limb keeps its current bend direction.
  std::optional<Vector3> bendGoal;
  float bendGoalWeight = 1;
};

void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal);

}  // namespace engine::ik
