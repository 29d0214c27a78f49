#pragma once
// Base of the 2D colliders: a shape in the object's XY plane, solid or a trigger (a Box2D
// sensor), with a surface material. It belongs to the nearest enabled Rigidbody2D at or above its
// object; without one it gets a static body of its own.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/serialization/FieldCodec.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  Vector2 offset() const { return _offset; }
  void SetOffset(const Vector2& offset);
  // The run-time material wins over the shared asset; null means the defaults.
  PhysicsMaterial2D* sharedMaterial() const { return _runtimeMaterial ? _runtimeMaterial : _material.get(); }
  void SetSharedMaterial(PhysicsMaterial2D* material);

  Rigidbody2D* attachedRigidbody() const { return _body; }
  bool inWorld() const { return _world != nullptr; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger);
    f.Property("offset", &Collider2D::offset, &Collider2D::SetOffset);
    f.Field("sharedMaterial", &Collider2D::_material);
  }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Adds this collider's shapes, scaled by `scale` and placed by `place` (shape space → body
  // space), to `out`. Nothing when the description cannot make a shape (it logs why).
  virtual void BuildShapes(const Vector2& scale, const b2Transform& place, std::vector<std::unique_ptr<b2Shape>>& out) const = 0;
  // Subclasses call this when their description changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;

  bool _isTrigger = false;
  Vector2 _offset{0};
  AssetRef<PhysicsMaterial2D> _material;
  PhysicsMaterial2D* _runtimeMaterial = nullptr;

  PhysicsWorld2D* _world = nullptr;
  Rigidbody2D* _body = nullptr;
  b2Body* _ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
  std::vector<b2Fixture*> _fixtures;
  uint32_t _syncedVersion = 0;
};

}  // namespace engine
