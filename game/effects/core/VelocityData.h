#pragma once
// The velocity of a body's surface at a point: its own motion plus what its spin adds there.
#include <string>

#include "engine/math/Types.h"

namespace bonebox {

struct VelocityData {
  engine::Vector3 LinearVelocity{0};
  engine::Vector3 TangentialVelocity{0};

  VelocityData() = default;
  VelocityData(const engine::Vector3& linearVelocity, const engine::Vector3& tangentialVelocity)
      : LinearVelocity(linearVelocity), TangentialVelocity(tangentialVelocity) {}

  engine::Vector3 TotalPointVelocity() const { return LinearVelocity + TangentialVelocity; }
  std::string ToString() const;
};

struct PhysicsUtilities {
  // angularVelocity × (point − centreOfRotation), angular velocity in radians per second.
  static engine::Vector3 CalculateTangentialVelocity(const engine::Vector3& point, const engine::Vector3& angularVelocity,
                                                     const engine::Vector3& centerOfRotation);
};

}  // namespace bonebox
