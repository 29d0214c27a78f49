/*
 * Gives a collider the form of a capsule. ScaledDimensions is the one place where the object's
 * scale becomes a radius and a half length; BuildShape uses it for the Bullet shape and
 * WorldSegment for ClosestPoint, so the two agree on the size. A setter that accepts its value
 * asks for a new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsConstants.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider, "engine.CapsuleCollider")

namespace engine {

using namespace physics_detail;

void CapsuleCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = glm::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = glm::abs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // _direction is used as a vector index below, so a value outside 0 to 2 is refused and the old
  // one kept, without a rebuild.
  if (direction < 0 || direction > 2) {
    log::Warningf("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; kept {}", gameObject().name(), direction,
                  _direction);
    return;
  }
  _direction = direction;
  ShapeChanged();
}

void CapsuleCollider::ScaledDimensions(const Vector3& scale, float& radius, float& halfLength) const {
  // The radius follows the larger of the two cross axes; the length follows the capsule's axis.
  const Vector3 s = glm::abs(scale);
  const float along = s[_direction];
  const float across = glm::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
  radius = glm::max(_radius * across, kMinExtent);
  // Radius 0.5, height 2, direction 1 and scale (1, 3, 2) give a radius of 0.5 * 2 = 1 and a half
  // length of 2 * 3 * 0.5 - 1 = 2. When the height is less than two radii the result is 0 and the
  // capsule becomes a sphere.
  halfLength = glm::max(_height * along * 0.5f - radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
  float radius, halfLength;
  ScaledDimensions(scale, radius, halfLength);
  // Bullet measures a capsule's height between the cap centres, hence twice the half length and
  // not _height. The plain btCapsuleShape lies along Y, direction 1.
  switch (_direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, halfLength * 2);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, halfLength * 2);
    default: return std::make_unique<btCapsuleShape>(radius, halfLength * 2);
  }
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
  const Transform& t = transform();
  float halfLength;
  ScaledDimensions(t.lossyScale(), radius, halfLength);
  Vector3 axis(0);
  axis[_direction] = 1;
  const Vector3 c = t.TransformPoint(_center);
  // halfLength already includes the scale, so this must be a unit direction; a scaled axis would
  // count the scale twice.
  const Vector3 worldAxis = t.TransformDirection(axis);
  a = c - worldAxis * halfLength;
  b = c + worldAxis * halfLength;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& point) const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  const Vector3 ab = b - a;
  const float lengthSq = glm::dot(ab, ab);
  // Places the point along the segment, 0 at a and 1 at b. A sphere has a segment of length zero,
  // and the test avoids dividing by it.
  const float t = lengthSq > 0 ? glm::clamp(glm::dot(point - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
  const Vector3 c = a + ab * t;
  const Vector3 d = point - c;
  const float len = glm::length(d);
  // A point inside is its own answer. This also catches a point on the axis, where len is 0 and
  // the division below would fail.
  if (len <= r) return point;
  return c + d * (r / len);
}

}  // namespace engine
