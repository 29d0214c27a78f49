#pragma once
// An infinite plane: the points p with dot(normal, p) + distance == 0, normal unit length. The
// side the normal points to is the positive side.
#include <glm/geometric.hpp>

#include "engine/math/Ray.h"
#include "engine/math/Types.h"
#include "engine/math/VectorMath.h"

namespace engine {

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  // Through `point`, facing `inNormal` (normalised here).
  Plane(const Vector3& inNormal, const Vector3& point)
      : normal(math::Normalize(inNormal)), distance(-glm::dot(normal, point)) {}
  Plane(const Vector3& inNormal, float inDistance)
      : normal(math::Normalize(inNormal)), distance(inDistance) {}
  // Through three points, facing cross(b - a, c - a): the outward side of a triangle wound the
  // way the renderer draws front faces.
  static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
    return Plane(glm::cross(b - a, c - a), a);
  }

  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0; }
  Vector3 ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
  }

  // Where along `ray` it meets the plane. True with `enter` > 0 for a hit ahead; false for a
  // plane behind the origin (with that negative `enter`) or for a ray parallel to the plane
  // (`enter` = 0).
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction(), normal);
    const float toPlane = -glm::dot(ray.origin(), normal) - distance;
    if (math::Approximately(along, 0.0f)) {
      enter = 0;
      return false;
    }
    enter = toPlane / along;
    return enter > 0;
  }
};

}  // namespace engine
