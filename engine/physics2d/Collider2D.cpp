/*
 * Ties a 2D collider's life and settings to the physics world: enabling joins the current engine's
 * world, disabling or destruction leaves it, and the setters have the fixtures rebuilt.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

Collider2D::~Collider2D() {
  if (_world) _world->RemoveCollider(*this);
}

void Collider2D::OnEnable() { PhysicsWorld2D::Of(Engine::Current()).AddCollider(*this); }

void Collider2D::OnDisable() {
  if (_world) _world->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(const Vector2& offset) {
  _offset = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D* material) {
  _runtimeMaterial = material;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  // Outside a world there is nothing to rebuild; joining one reads the current values.
  if (_world) _world->RebuildCollider(*this);
}

}  // namespace engine
