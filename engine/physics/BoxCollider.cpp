/*
 * Gives a collider the form of a box. The setters store local values and ask for a new shape,
 * BuildShape works the object's scale into a Bullet box, and ClosestPoint answers from the
 * transform without using that shape.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsConstants.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::BoxCollider, "engine.BoxCollider")

namespace engine {

using namespace physics_detail;

void BoxCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  // ClosestPoint clamps between center - half and center + half, which needs a size that is not
  // negative.
  _size = glm::abs(size);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) const {
  // Size (2, 1, 1) with scale (1, -3, 1) gives half extents (1, 1.5, 0.5). The minimum keeps some
  // thickness when an axis is zero.
  const Vector3 half = glm::max(glm::abs(_size * scale) * 0.5f, Vector3(kMinExtent));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet counts a box's margin inside its half extents, so it may not exceed the smallest of
  // them.
  shape->setMargin(std::min(kShapeMargin, glm::min(half.x, glm::min(half.y, half.z))));
  return shape;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& point) const {
  // In local space the box is axis-aligned, whatever the object's rotation and scale.
  const Transform& t = transform();
  const Vector3 local = t.InverseTransformPoint(point);
  const Vector3 half = _size * 0.5f;
  // Each coordinate is clamped alone: local (3, 0.2, 0) on a unit box at the origin gives (0.5,
  // 0.2, 0). A point inside stays where it is.
  return t.TransformPoint(glm::clamp(local, _center - half, _center + half));
}

}  // namespace engine
