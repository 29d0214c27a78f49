#pragma once
// Conversions between the engine's types and Box2D's, and the 2D angle of a 3D rotation.
#include <cmath>

#include <box2d/b2_math.h>

#include "engine/math/Types.h"

namespace engine::physics2d_detail {

inline b2Vec2 ToB2(const Vector2& v) { return b2Vec2(v.x, v.y); }
inline Vector2 ToGlm(const b2Vec2& v) { return Vector2(v.x, v.y); }
// The turn about Z (radians) that takes +X to where `q` takes it, projected on the XY plane.
inline float AngleOf(const Quaternion& q) {
  const Vector3 right = q * Vector3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

}  // namespace engine::physics2d_detail
