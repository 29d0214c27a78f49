#pragma once
// A half line from an origin along a direction that is always unit length (or zero when built
// from a zero vector), so GetPoint(distance) is in metres.
#include "engine/math/Types.h"
#include "engine/math/VectorMath.h"

namespace engine {

class Ray {
 public:
  Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction)
      : _origin(origin), _direction(math::Normalize(direction)) {}

  const Vector3& origin() const { return _origin; }
  const Vector3& direction() const { return _direction; }
  void SetOrigin(const Vector3& origin) { _origin = origin; }
  void SetDirection(const Vector3& direction) { _direction = math::Normalize(direction); }

  Vector3 GetPoint(float distance) const { return _origin + _direction * distance; }

 private:
  Vector3 _origin{0};
  Vector3 _direction{0, 0, 1};
};

}  // namespace engine
