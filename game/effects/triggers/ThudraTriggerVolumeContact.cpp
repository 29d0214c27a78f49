/*
 * Reduces a collider of either world to its object and material id and builds the contact in one
 * shared helper, so the two kinds differ only in their physics type.
 */
#include "game/effects/triggers/ThudraTriggerVolumeContact.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"

namespace bonebox {
namespace {

ThudraContactPoint VolumeContact(const engine::Component& trigger, engine::GameObject& other, int32_t otherMaterialId,
                                 PhysicsType physicsType) {
  ThudraContactPoint contact;
  contact.Point = trigger.transform().position();
  // Zero stands for no direction, so code that reads the normal must not normalize it.
  contact.Normal = engine::Vector3(0);
  contact.ThisObject = &trigger.gameObject();
  contact.OtherObject = &other;
  contact.PhysicsType = physicsType;
  // The component's own material is not looked up; only the other side's id carries information.
  contact.ThisPhysicsMaterialID = 0;
  contact.OtherPhysicsMaterialID = otherMaterialId;
  return contact;
}

}  // namespace

ThudraContactPoint TriggerVolumeContact(const engine::Component& trigger, engine::Collider& other) {
  return VolumeContact(trigger, other.gameObject(), PhysicMaterialIdOf(&other), PhysicsType::Physics3D);
}

ThudraContactPoint TriggerVolumeContact(const engine::Component& trigger, engine::Collider2D& other) {
  return VolumeContact(trigger, other.gameObject(), PhysicMaterialIdOf(&other), PhysicsType::Physics2D);
}

}  // namespace bonebox
