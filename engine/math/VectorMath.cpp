/*
 * Vector, quaternion and scalar maths over glm types, with angles taken and given in degrees
 * except where glm and the standard library need radians. Degenerate input is mostly answered with
 * a fixed fallback instead of a division by zero: Normalize turns very short vectors into exact
 * zero, and the rotation builders test for that zero and return the identity. The 2D and 3D
 * overloads share templates in the unnamed namespace. Clamped interpolations limit t to [0, 1]
 * before blending, and the angle helpers reduce to their plain scalar counterparts once DeltaAngle
 * has found the shorter way round.
 */
#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {
namespace {

constexpr float kNormalizeMinLength = 1e-5f;
// A squared distance, so that VectorsEqual needs no square root: vectors less than 1e-5 apart
// count as equal.
constexpr float kVectorEqualSqr = 1e-10f;
constexpr float kQuaternionEqualDot = 0.999999f;
constexpr float kAngleMinLengthProduct = 1e-15f;
const Quaternion kIdentity(1, 0, 0, 0);

// The fallback is exactly zero, which is why callers may test the result with == Vector3(0). A NaN
// length fails the comparison and also gives zero.
template <class V>
V NormalizeAny(const V& v) {
  const float length = glm::length(v);
  return length > kNormalizeMinLength ? v / length : V(0);
}

template <class V>
float AngleAny(const V& from, const V& to) {
  // One square root yields the product of both lengths, so neither input has to be normalised
  // first.
  const float lengthProduct = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengthProduct < kAngleMinLengthProduct) return 0;
  // Rounding can push the quotient for parallel vectors just past 1, where acos would return NaN.
  const float cosine = std::clamp(glm::dot(from, to) / lengthProduct, -1.0f, 1.0f);
  return std::acos(cosine) * Rad2Deg;
}

// A zero vector always takes the early return, because 0 <= maxLength * maxLength, so the division
// below it never sees a zero length.
template <class V>
V ClampMagnitudeAny(const V& v, float maxLength) {
  const float lengthSqr = glm::dot(v, v);
  if (lengthSqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(lengthSqr));
}

template <class V>
V MoveTowardsAny(const V& current, const V& target, float maxDistanceDelta) {
  const V toTarget = target - current;
  const float distanceSqr = glm::dot(toTarget, toTarget);
  // The sign test matters because squaring would hide a negative step. A negative maxDistanceDelta
  // skips the snap and moves away from the target; coinciding points return early, as they give no
  // direction to divide out.
  if (distanceSqr == 0 || (maxDistanceDelta >= 0 && distanceSqr <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + toTarget * (maxDistanceDelta / std::sqrt(distanceSqr));
}

// Any unit vector at right angles to the unit vector `v`.
Vector3 Perpendicular(const Vector3& v) {
  Vector3 axis = glm::cross(v, Vector3(1, 0, 0));
  // When v lies nearly along X the first cross product almost vanishes. Y is then far from v, so
  // the second one is well conditioned.
  if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(v, Vector3(0, 1, 0));
  return glm::normalize(axis);
}

}  // namespace

// ---- Vectors --------------------------------------------------------------------------------

Vector3 Normalize(const Vector3& v) { return NormalizeAny(v); }
Vector2 Normalize(const Vector2& v) { return NormalizeAny(v); }

bool VectorsEqual(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d) < kVectorEqualSqr;
}

bool VectorsEqual(const Vector2& a, const Vector2& b) {
  const Vector2 d = a - b;
  return glm::dot(d, d) < kVectorEqualSqr;
}

float Angle(const Vector3& from, const Vector3& to) { return AngleAny(from, to); }
float Angle(const Vector2& from, const Vector2& to) { return AngleAny(from, to); }

// The cross product gives the turning sense as seen along axis. Sign(0) is 1, so exactly opposite
// vectors give +180.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

float SignedAngle(const Vector2& from, const Vector2& to) {
  return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

// Dividing by the squared length lets onNormal have any length: projecting (3, 4, 0) on (2, 0, 0)
// gives 6 / 4 = 1.5 times the normal, that is (3, 0, 0).
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float normalSqr = glm::dot(onNormal, onNormal);
  if (normalSqr < FLT_MIN) return Vector3(0);
  return onNormal * (glm::dot(v, onNormal) / normalSqr);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float normalSqr = glm::dot(planeNormal, planeNormal);
  // With no usable normal there is no component to remove, so v comes back whole.
  if (normalSqr < FLT_MIN) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / normalSqr);
}

// The normal must be unit length, as nothing here divides by its length. For example (1, -1, 0)
// against (0, 1, 0) has a dot of -1 and becomes (1, 1, 0).
Vector3 Reflect(const Vector3& inDirection, const Vector3& normal) {
  return inDirection - 2.0f * glm::dot(normal, inDirection) * normal;
}

Vector2 Reflect(const Vector2& inDirection, const Vector2& normal) {
  return inDirection - 2.0f * glm::dot(normal, inDirection) * normal;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) { return ClampMagnitudeAny(v, maxLength); }
Vector2 ClampMagnitude(const Vector2& v, float maxLength) { return ClampMagnitudeAny(v, maxLength); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  return MoveTowardsAny(current, target, maxDistanceDelta);
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  return MoveTowardsAny(current, target, maxDistanceDelta);
}

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

// Turns the direction along the arc and blends the length separately: halfway between vectors of
// length 1 and 3 the result has length 2.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Clamp01(t);
  const float lengthA = glm::length(a);
  const float lengthB = glm::length(b);
  const Vector3 dirA = Normalize(a);
  const Vector3 dirB = Normalize(b);
  // Without two directions there is no arc to follow.
  if (dirA == Vector3(0) || dirB == Vector3(0)) return LerpUnclamped(a, b, t);
  const float length = LerpUnclamped(lengthA, lengthB, t);
  const float cosine = std::clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
  // For nearly equal directions the cross product is too short to give a reliable axis, and a
  // straight blend is practically on the arc.
  if (cosine > 1.0f - 1e-6f) return LerpUnclamped(dirA, dirB, t) * length;
  // Opposite directions have no unique plane of rotation, so an arbitrary perpendicular axis is
  // chosen.
  const Vector3 axis = cosine < -1.0f + 1e-6f ? Perpendicular(dirA)
                                              : glm::normalize(glm::cross(dirA, dirB));
  const Vector3 dir = glm::angleAxis(std::acos(cosine) * t, axis) * dirA;
  return dir * length;
}

// Steps a critically damped spring towards target. The caller must keep velocity between calls,
// since it is both read and updated; a deltaTime that is zero, negative or NaN leaves it
// untouched.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A rational fit of exp(-x), accurate over the step sizes games use.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  // Limits speed by limiting the gap the spring sees. From 0 to 10 with smoothTime 0.5 and
  // maxSpeed 4, maxChange is 2, change becomes -2 and the spring chases 2 for this step.
  const float maxChange = maxSpeed * smoothTime;
  // min/max rather than std::clamp: a negative maxSpeed must not make the bounds cross.
  const float change = std::max(-maxChange, std::min(maxChange, current - target));
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Tests against the unclamped target, saved earlier because target was overwritten. Passing it
  // would start an oscillation, so the value stops there and the velocity is cleared.
  if ((originalTarget - current > 0) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0;
  }
  return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  // Clamps the gap as a whole, not per component, so the speed limit does not bend the direction
  // of travel.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // A positive dot means the output lies beyond the target as seen from current, the vector
  // counterpart of the scalar overshoot test.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0) {
    output = originalTarget;
    velocity = Vector3(0);
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // Re-expresses the target next to current so the spring takes the shorter way: 350 to 10 becomes
  // 350 to 370. The result is therefore not wrapped to [0, 360).
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

// ---- Quaternions ----------------------------------------------------------------------------

bool QuaternionsEqual(const Quaternion& a, const Quaternion& b) {
  // The sign of the dot counts, so q and -q do not compare equal, although Angle between them is
  // 0.
  return glm::dot(a, b) > kQuaternionEqualDot;
}

// Builds an orthonormal basis whose columns are the images of X, Y and Z, so +Z maps onto forward
// and +Y as near to up as forward permits.
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalize(forward);
  if (f == Vector3(0)) return kIdentity;
  const Vector3 right = Normalize(glm::cross(Normalize(up), f));
  // A zero up, or one parallel to forward, leaves the roll undefined; the direct turn from +Z
  // still faces the right way.
  if (right == Vector3(0)) return FromToRotation(Vector3(0, 0, 1), f);
  const Vector3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalize(from);
  const Vector3 b = Normalize(to);
  if (a == Vector3(0) || b == Vector3(0)) return kIdentity;
  const float cosine = glm::dot(a, b);
  if (cosine >= 1.0f - 1e-6f) return kIdentity;
  // For opposite vectors the half-angle form below would divide by an s near zero, so a half turn
  // about any perpendicular axis is used.
  if (cosine <= -1.0f + 1e-6f) return glm::angleAxis(Pi, Perpendicular(a));
  // Half-angle form: w = cos(theta/2), xyz = axis * sin(theta/2), from the unnormalised cross.
  const float s = std::sqrt((1.0f + cosine) * 2.0f);
  const Vector3 axis = glm::cross(a, b) / s;
  // For X to Y the cosine is 0, s is 1.414, w is 0.707 and z is 0.707: 90 degrees about Z.
  return glm::normalize(Quaternion(s * 0.5f, axis.x, axis.y, axis.z));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unitAxis = Normalize(axis);
  if (unitAxis == Vector3(0)) return kIdentity;
  return glm::angleAxis(degrees * Deg2Rad, unitAxis);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // Taking the absolute value treats q and -q as one rotation and so measures the shorter turn;
  // the cap keeps acos in its domain.
  const float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return dot > kQuaternionEqualDot ? 0.0f : std::acos(dot) * 2.0f * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Landing exactly on `to` lets callers compare against it once the turn is done.
  if (angle <= maxDegreesDelta) return to;
  // A 90 degree gap with a 30 degree limit gives t = 1/3. An angle of 0 has already returned for
  // any limit of zero or more, so it is not divided by.
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // Flipping b keeps its rotation but puts it in the same half of the sphere as a, so the blend
  // takes the shorter way.
  const Quaternion target = glm::dot(a, b) < 0 ? -b : b;
  const Quaternion blend = a * (1.0f - t) + target * t;
  const float length = glm::length(blend);
  return length > 0 ? blend / length : kIdentity;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // glm::slerp takes the shorter arc and falls back to a linear blend for tiny angles.
  return glm::normalize(glm::slerp(a, b, t));
}

// ---- Scalars --------------------------------------------------------------------------------

bool Approximately(float a, float b) {
  // The tolerance is relative, about 0.001 at 1000. The FLT_MIN floor keeps it above zero, without
  // which the strict comparison would make 0 differ from 0.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

// Floor, unlike fmod, also brings negatives into range: Repeat(-30, 360) is -30 + 360 = 330.
// Rounding of a tiny negative t can return length itself.
float Repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 stays 4 in the doubled period and folds back to 3 - 1 = 2.
  return length - std::fabs(t - length);
}

// Works for a > b too: between 10 and 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal ends give 0.
float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// The result lies in [-180, 180], a half turn normally coming out as +180. From 350 to 10, -340
// repeats to 20; from 10 to 350, 340 becomes -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// Within reach it returns target as given, otherwise a step that is not wrapped: 358 towards 10 by
// 5 gives 363.
float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

}  // namespace engine::math
