#pragma once
// Vector, quaternion and scalar helpers with the guards and conventions game code relies on:
// angles in degrees, interpolation that clamps t, and tolerances chosen so that comparisons of
// float results behave the same everywhere in the game.
#include "engine/math/Types.h"

namespace engine::math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

// ---- Vectors --------------------------------------------------------------------------------

// Unit vector, or zero when the length is at most 1e-5 (too short to have a direction).
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);

// Equal when the squared length of the difference is below 1e-10.
bool VectorsEqual(const Vector3& a, const Vector3& b);
bool VectorsEqual(const Vector2& a, const Vector2& b);

// Unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
float Angle(const Vector3& from, const Vector3& to);
float Angle(const Vector2& from, const Vector2& to);
// Angle(from, to) signed by the side of `axis` that cross(from, to) lies on (positive when on it
// or when from and to are parallel).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Positive when `to` lies counter-clockwise of `from`.
float SignedAngle(const Vector2& from, const Vector2& to);

Vector3 Project(const Vector3& v, const Vector3& onNormal);
// `v` with its part along `planeNormal` removed; `v` unchanged for a degenerate normal.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& inDirection, const Vector3& normal);
Vector2 Reflect(const Vector2& inDirection, const Vector2& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
// Steps from current towards target by at most maxDistanceDelta, landing on target exactly.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);

float Lerp(float a, float b, float t);  // t clamped to [0, 1]
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
float LerpUnclamped(float a, float b, float t);
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
// Turns the direction along the arc and interpolates the length linearly; t clamped to [0, 1].
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

// Critically damped spring towards target (the game-programming-gems formula). `velocity` is
// carried between calls; the speed is capped at maxSpeed, and the result never overshoots.
// A deltaTime of 0 or less leaves current and velocity as they are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime);
// SmoothDamp along the shorter way round, for angles in degrees.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);

// ---- Quaternions ----------------------------------------------------------------------------

// Equal when the dot product exceeds 0.999999 (q and -q compare unequal, as in the usual engine
// convention of comparing representations).
bool QuaternionsEqual(const Quaternion& a, const Quaternion& b);
// Rotation whose forward (+Z) is `forward` and whose up leans towards `up`; right =
// cross(up, forward). Identity for a zero forward; FromToRotation(+Z, forward) when forward and
// up are parallel.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
// Shortest rotation taking the direction of `from` to that of `to`; identity for a zero vector.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Rotation by `degrees` about `axis` (normalised here); identity for a zero axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees, in [0, 180], of the rotation taking a to b.
float Angle(const Quaternion& a, const Quaternion& b);
// Turns from towards to by at most maxDegreesDelta, returning `to` itself once within reach.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Quaternion Inverse(const Quaternion& q);
// Normalised linear blend along the shorter arc; t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Spherical blend along the shorter arc; Slerp clamps t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// ---- Scalars --------------------------------------------------------------------------------

// |a - b| < max(1e-6 * max(|a|, |b|), 8 * FLT_MIN): equal up to float rounding at any scale.
bool Approximately(float a, float b);
float Clamp01(float value);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);
// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);

}  // namespace engine::math
