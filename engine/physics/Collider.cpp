/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * a changed shape is rebuilt there. Derived classes supply the shape and its centre, which
 * bounds() combines with the object's transform. While _world is null, changes are simply stored.
 */
#include "engine/physics/Collider.h"

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

Collider::~Collider() {
  if (_world) _world->RemoveCollider(*this);
  // Ignored pairs are listed on both sides, so each partner must drop its pointer to this collider
  // before it dangles.
  for (Collider* other : _ignoredWith) std::erase(other->_ignoredWith, this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

PhysicMaterial* Collider::material() const {
  // The runtime material wins while its handle yields an object; otherwise the shared one applies.
  if (PhysicMaterial* runtime = _runtimeMaterial.Get()) return runtime;
  return _sharedMaterial.get();
}

void Collider::SetMaterial(PhysicMaterial* material) { _runtimeMaterial = material; }

void Collider::SetSharedMaterial(AssetRef<PhysicMaterial> material) { _sharedMaterial = std::move(material); }

Bounds Collider::bounds() const {
  // Without a shape the bounds shrink to a point at the object's position, not at the collider's
  // centre.
  if (!_shape) return Bounds{transform().position(), Vector3(0)};
  btVector3 min, max;
  _shape->getAabb(WorldShapeTransform(), min, max);
  return Bounds::FromMinMax(ToGlm(min), ToGlm(max));
}

btTransform Collider::WorldShapeTransform() const {
  const Transform& t = transform();
  // Carries position and rotation only, so the object's scale has to be built into the shape
  // itself.
  return ToBt(t.TransformPoint(ShapeCenter()), t.rotation());
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject()).AddCollider(*this); }

void Collider::OnDisable() {
  if (_world) _world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (_world) _world->RebuildCollider(*this);
}

}  // namespace engine
