/*
 * Formats a surface velocity as text and works out the part of it that spin adds.
 */
#include "game/effects/core/VelocityData.h"

#include <glm/geometric.hpp>

#include "engine/math/TextFormat.h"

namespace bonebox {

std::string VelocityData::ToString() const {
  return "[Linear Velocity=" + engine::math::FormatVector(LinearVelocity) + "] [TangentialVelocity=" +
         engine::math::FormatVector(TangentialVelocity) + "] [Total=" + engine::math::FormatVector(TotalPointVelocity()) + "]";
}

engine::Vector3 PhysicsUtilities::CalculateTangentialVelocity(const engine::Vector3& point,
                                                              const engine::Vector3& angularVelocity,
                                                              const engine::Vector3& centerOfRotation) {
  // The operand order sets the direction: a spin of (0, 0, 2) at offset (3, 0, 0) gives (0, 6, 0),
  // and swapping them would negate it.
  return glm::cross(angularVelocity, point - centerOfRotation);
}

}  // namespace bonebox
