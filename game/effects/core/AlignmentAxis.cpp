#include "game/effects/core/AlignmentAxis.h"

#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"

namespace bonebox {
namespace {

// A Y-axis alignment is the Z alignment turned a quarter about its own X axis, so that the
// object's Y axis ends where the Z axis pointed.
engine::Quaternion Tilted(const engine::Quaternion& look) {
  return look * engine::EulerToQuaternion(engine::Vector3(90, 0, 0));
}

}  // namespace

engine::Quaternion AlignmentAxisUtilities::GetRotationForAlignment(AlignmentAxis axis, const engine::Vector3& direction) {
  using engine::math::LookRotation;
  switch (axis) {
    case AlignmentAxis::ZDown: return LookRotation(-direction);
    case AlignmentAxis::ZUp: return LookRotation(direction);
    case AlignmentAxis::YDown: return Tilted(LookRotation(-direction));
    case AlignmentAxis::YUp: return Tilted(LookRotation(direction));
  }
  return LookRotation(direction);
}

engine::Quaternion AlignmentAxisUtilities::GetVelocityRotation(AlignmentAxis axis, const engine::Vector3& normal,
                                                               const engine::Vector3& velocity) {
  using engine::math::LookRotation;
  switch (axis) {
    case AlignmentAxis::ZDown: return LookRotation(-normal, velocity);
    case AlignmentAxis::ZUp: return LookRotation(normal, velocity);
    case AlignmentAxis::YDown: return Tilted(LookRotation(-normal, velocity));
    case AlignmentAxis::YUp: return Tilted(LookRotation(normal, -velocity));
  }
  return LookRotation(normal, velocity);
}

}  // namespace bonebox
