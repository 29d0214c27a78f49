#pragma once
// An axis-aligned box held as centre and half size. Faces count as inside for Contains and
// Intersects, so touching boxes intersect.
#include <glm/common.hpp>

#include "engine/math/Types.h"

namespace engine {

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};  // half the size along each axis

  static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
  }

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }

  void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }

  // Grows just enough to hold the point (or the other box).
  void Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }

  // Grows the size by `amount` along every axis (half of it on each side).
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  bool Contains(const Vector3& point) const {
    const Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
  }

  bool Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
  }

  // The point of the box nearest to `point`; the point itself when it is inside.
  Vector3 ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
