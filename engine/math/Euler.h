#pragma once
// Euler angles in degrees, applied Z first, then X, then Y (q = qY * qX * qZ). Positive X pitches
// the forward axis down; a +90 degree yaw takes +Z to +X.
#include "engine/math/Types.h"

namespace engine {

Quaternion EulerToQuaternion(const Vector3& degrees);

// Reads back X in [-90, 90] before wrapping, then wraps every component into [0, 360): content
// compares these raw numbers (a door at pitch 80 or 280), so the form must be canonical. At
// gimbal lock only the sum or difference of Y and Z is defined; Z is then reported as 0.
// A quaternion that is not unit length is normalised first.
Vector3 QuaternionToEuler(const Quaternion& q);

}  // namespace engine
