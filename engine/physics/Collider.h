#pragma once
// Base of every collider: a shape on an object, solid or a trigger, with a surface material. A
// collider belongs to the nearest enabled Rigidbody at or above its object; without one it is
// static. Colliders join the physics world in OnEnable and leave it in OnDisable.
#include <memory>
#include <span>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);

  // The material in use: one set at run time wins over the shared asset; null means the defaults.
  // The collider holds a run-time material weakly: once it is deleted the shared one applies again.
  PhysicMaterial* material() const;
  void SetMaterial(PhysicMaterial* material);
  const AssetRef<PhysicMaterial>& sharedMaterial() const { return _sharedMaterial; }
  void SetSharedMaterial(AssetRef<PhysicMaterial> material);

  // Whether the collider takes part in the physics world now.
  bool inWorld() const { return _world != nullptr; }
  // The collider's own Bullet object (static colliders and triggers), or null inside a compound.
  btCollisionObject* bulletObject() const { return _object.get(); }
  // The body this collider moves with (null while static or outside the world).
  Rigidbody* attachedRigidbody() const { return _body; }
  // The world-space box around the shape (zero-size at the object while outside the world).
  Bounds bounds() const;
  // The point of the shape nearest `point`; `point` itself when it is inside.
  virtual Vector3 ClosestPoint(const Vector3& point) const = 0;

  // The colliders this one does not touch (Physics::IgnoreCollision), by instance id. A pair
  // lasts until it is changed or either collider is destroyed.
  std::span<Collider* const> ignoredColliders() const { return _ignoredWith; }

  // The shape's own frame in world space: the object's pose moved by the shape's centre.
  btTransform WorldShapeTransform() const;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    f.Field("material", &Collider::_sharedMaterial);
  }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Builds a fresh shape for the object's current scale. Inside a dynamic body a mesh becomes a
  // convex hull. Null when the description cannot make a shape (it logs why).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool inBody) const = 0;
  // Offset of the shape's frame from the object, in the object's unscaled local space.
  virtual Vector3 ShapeCenter() const { return Vector3(0); }
  // Subclasses call this when their description changes, so the world rebuilds the shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  bool _isTrigger = false;
  AssetRef<PhysicMaterial> _sharedMaterial;
  Handle<PhysicMaterial> _runtimeMaterial;
  // Each ignored pair is held by both colliders, sorted by instance id, so a lookup is a search
  // of one short list and a destroyed collider takes itself off its partners' lists.
  std::vector<Collider*> _ignoredWith;

  // World bookkeeping, owned by PhysicsWorld.
  PhysicsWorld* _world = nullptr;
  Rigidbody* _body = nullptr;
  std::unique_ptr<btCollisionShape> _shape;
  std::unique_ptr<btCollisionObject> _object;  // own object while static or a trigger
  bool _inCompound = false;
  btTransform _localInBody = btTransform::getIdentity();  // shape frame relative to the body frame
  Vector3 _builtScale{1};
  uint32_t _syncedVersion = 0;
  bool _staticMoved = false;  // a static object added or moved since the last step
  PhysicsProxy _proxy;
};

}  // namespace engine
