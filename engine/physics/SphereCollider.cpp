/*
 * Keeps a local centre and radius, turns them into a Bullet sphere, and answers closest-point
 * queries in world space; both setters call ShapeChanged after storing.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsConstants.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::SphereCollider, "engine.SphereCollider")

namespace engine {

using namespace physics_detail;

namespace {
float MaxAbs(const Vector3& v) { return glm::max(glm::abs(v.x), glm::max(glm::abs(v.y), glm::abs(v.z))); }
}  // namespace

void SphereCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = glm::abs(radius);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool) const {
  // A radius of 0.5 under scale (1, -3, 2) gives 1.5; kMinExtent is the floor when radius or scale
  // is zero.
  return std::make_unique<btSphereShape>(glm::max(_radius * MaxAbs(scale), kMinExtent));
}

Vector3 SphereCollider::ClosestPoint(const Vector3& point) const {
  const Transform& t = transform();
  const Vector3 c = t.TransformPoint(_center);
  const float r = _radius * MaxAbs(t.lossyScale());
  const Vector3 d = point - c;
  const float len = glm::length(d);
  // Inside or on the sphere the point is its own answer, which also keeps len above zero for the
  // division below.
  if (len <= r) return point;
  return c + d * (r / len);
}

}  // namespace engine
