#include "game/effects/core/ThudraContacts.h"

#include "engine/physics/Collider.h"

namespace bonebox {

int32_t PhysicMaterialIdOf(const engine::Collider* collider) {
  if (!collider) return 0;
  const engine::PhysicMaterial* material = collider->sharedMaterial().get();
  return material ? static_cast<int32_t>(material->GetInstanceID()) : 0;
}

ThudraContactPoint::ThudraContactPoint(const engine::ContactPoint& contact)
    : Point(contact.point), Normal(contact.normal), PhysicsType(bonebox::PhysicsType::Physics3D) {
  if (contact.thisCollider) ThisObject = &contact.thisCollider->gameObject();
  if (contact.otherCollider) OtherObject = &contact.otherCollider->gameObject();
  ThisPhysicsMaterialID = PhysicMaterialIdOf(contact.thisCollider);
  OtherPhysicsMaterialID = PhysicMaterialIdOf(contact.otherCollider);
}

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

ThudraContactPoint ThudraCollisionWrapper::GetContact(int index) const {
  // Only 3D reports exist until the 2D physics module lands; their wrapper will add its branch.
  return ThudraContactPoint(_collision->GetContact(index));
}

}  // namespace bonebox
