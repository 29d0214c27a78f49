#include "engine/math/Euler.h"

#include <cmath>
#include <numbers>

#include <glm/trigonometric.hpp>

namespace engine {
namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Below this cosine of the pitch, yaw and roll turn about the same axis and can no longer be
// told apart from a float quaternion; about 0.08 degrees from straight up or down.
constexpr double kGimbalCosine = 1.4e-3;

float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  auto result = static_cast<float>(wrapped);
  // A tiny negative angle wraps to 359.99999..., which rounds to 360 in float.
  return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion EulerToQuaternion(const Vector3& degrees) {
  const Quaternion qx = glm::angleAxis(glm::radians(degrees.x), Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(glm::radians(degrees.y), Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(glm::radians(degrees.z), Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& q) {
  // Work in double so that the read-back of an authored angle lands back on it.
  double w = q.w, x = q.x, y = q.y, z = q.z;
  const double length = std::sqrt(w * w + x * x + y * y + z * z);
  if (!(length > 0) || !std::isfinite(length)) return Vector3(0);
  w /= length, x /= length, y /= length, z /= length;

  // The rotation matrix entries m<row><column> that R = Ry * Rx * Rz exposes:
  //   m12 = -sin(pitch), m02 = sin(yaw)cos(pitch), m22 = cos(yaw)cos(pitch),
  //   m10 = cos(pitch)sin(roll), m11 = cos(pitch)cos(roll).
  const double m12 = 2 * (y * z - w * x);
  const double m02 = 2 * (x * z + w * y);
  const double m22 = 1 - 2 * (x * x + y * y);
  const double m10 = 2 * (x * y + w * z);
  const double m11 = 1 - 2 * (x * x + z * z);
  const double m00 = 1 - 2 * (y * y + z * z);
  const double m20 = 2 * (x * z - w * y);

  const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
  double pitch, yaw, roll;
  if (cosPitch > kGimbalCosine) {
    pitch = std::atan2(-m12, cosPitch);
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // With roll taken as 0 the remaining matrix is Ry * Rx(+-90): m00 = cos(yaw), m20 = -sin(yaw).
    pitch = m12 < 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    yaw = std::atan2(-m20, m00);
    roll = 0;
  }
  return Vector3(WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
                 WrapDegrees(roll * kRadToDeg));
}

}  // namespace engine
