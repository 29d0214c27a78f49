/*
 * Turns the physics engine's 3D and 2D contact records into one ThudraContactPoint shape. A
 * collision wrapper keeps a pointer to the engine's record and builds a fresh point on each
 * GetContact call, choosing the 3D or 2D constructor by which pointer is set. Both constructors
 * take their material ids from PhysicMaterialIdOf, so a missing collider or material ends up as id
 * 0 instead of a null access.
 */
#include "game/effects/core/ThudraContacts.h"

#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace bonebox {

int32_t PhysicMaterialIdOf(const engine::Collider* collider) {
  if (!collider) return 0;
  const engine::PhysicMaterial* material = collider->sharedMaterial().get();
  return material ? static_cast<int32_t>(material->GetInstanceID()) : 0;
}

int32_t PhysicMaterialIdOf(const engine::Collider2D* collider) {
  if (!collider) return 0;
  const engine::PhysicsMaterial2D* material = collider->sharedMaterial();
  return material ? static_cast<int32_t>(material->GetInstanceID()) : 0;
}

ThudraContactPoint::ThudraContactPoint(const engine::ContactPoint& contact)
    : Point(contact.point), Normal(contact.normal), PhysicsType(bonebox::PhysicsType::Physics3D) {
  // Either collider may be null; the matching handle then keeps its default and the material id
  // below becomes 0.
  if (contact.thisCollider) ThisObject = &contact.thisCollider->gameObject();
  if (contact.otherCollider) OtherObject = &contact.otherCollider->gameObject();
  ThisPhysicsMaterialID = PhysicMaterialIdOf(contact.thisCollider);
  OtherPhysicsMaterialID = PhysicMaterialIdOf(contact.otherCollider);
}

ThudraContactPoint::ThudraContactPoint(const engine::ContactPoint2D& contact)
    : Point(contact.point, 0), Normal(contact.normal, 0), PhysicsType(bonebox::PhysicsType::Physics2D) {
  if (contact.collider) ThisObject = &contact.collider->gameObject();
  if (contact.otherCollider) OtherObject = &contact.otherCollider->gameObject();
  ThisPhysicsMaterialID = PhysicMaterialIdOf(contact.collider);
  OtherPhysicsMaterialID = PhysicMaterialIdOf(contact.otherCollider);
}

// Reads through the interface's getters, so it works for any implementation and not just this
// struct.
ThudraContactPoint ThudraContactPoint::CopyOf(const IThudraContactPoint& other) {
  ThudraContactPoint copy;
  copy.Point = other.GetPoint();
  copy.Normal = other.GetNormal();
  copy.ThisObject = other.GetThisObject();
  copy.OtherObject = other.GetOtherObject();
  copy.PhysicsType = other.GetPhysicsType();
  copy.ThisPhysicsMaterialID = other.GetThisPhysicsMaterialID();
  copy.OtherPhysicsMaterialID = other.GetOtherPhysicsMaterialID();
  return copy;
}

// _collision keeps its null default here, and GetContact relies on _collision2D being set to pick
// the 2D record.
ThudraCollisionWrapper::ThudraCollisionWrapper(const engine::Collision2D& collision)
    : _contactCount(collision.contactCount()), _physicsType(PhysicsType::Physics2D), _collision2D(&collision) {}

ThudraContactPoint ThudraCollisionWrapper::GetContact(int index) const {
  // The index is passed on without a check, so callers must keep it from 0 to ContactCount() - 1.
  if (_collision2D) return ThudraContactPoint(_collision2D->GetContact(index));
  return ThudraContactPoint(_collision->GetContact(index));
}

}  // namespace bonebox
