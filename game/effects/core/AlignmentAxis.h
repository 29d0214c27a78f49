#pragma once
// Which local axis of a placed particle effect or decal is turned to the surface.
#include "engine/math/Types.h"

namespace bonebox {

enum class AlignmentAxis { ZDown = 0, ZUp = 1, YDown = 2, YUp = 3 };

struct AlignmentAxisUtilities {
  static engine::Quaternion GetRotationForAlignment(AlignmentAxis axis, const engine::Vector3& direction);
  static engine::Quaternion GetVelocityRotation(AlignmentAxis axis, const engine::Vector3& normal,
                                                const engine::Vector3& velocity);
};

}  // namespace bonebox
