#include "game/effects/triggers/ThudraCollisionTriggers3D.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void ThudraCollisionTrigger3D::OnCollisionEnter(const engine::Collision& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

bool ThudraCollisionTriggerWithCooldown3D::CooldownBlocks() const {
  return engine::Time::time() - lastCollisionTime < cooldown;
}

void ThudraCollisionTriggerWithCooldown3D::GatePassed() { lastCollisionTime = engine::Time::time(); }

void ThudraCollisionTriggerWithCooldown3D::OnCollisionEnter(const engine::Collision& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

ThudraContactPoint TriggerVolumeContact(const engine::Component& trigger, engine::Collider& other) {
  ThudraContactPoint contact;
  contact.Point = trigger.transform().position();
  contact.Normal = engine::Vector3(0);
  contact.ThisObject = &trigger.gameObject();
  contact.OtherObject = &other.gameObject();
  contact.PhysicsType = PhysicsType::Physics3D;
  contact.ThisPhysicsMaterialID = 0;
  contact.OtherPhysicsMaterialID = PhysicMaterialIdOf(&other);
  return contact;
}

void ThudraOnTriggerEnter3D::OnTriggerEnter(engine::Collider& other) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionSingleContactWrapper(TriggerVolumeContact(*this, other), PhysicsType::Physics3D));
}

void ThudraOnTriggerStay3D::OnTriggerStay(engine::Collider& other) {
  if (!PassesGate()) return;
  SetSlideMode(SlideMode::Normal);
  SetRollMode(RollMode::None);
  processCollision(ThudraCollisionSingleContactWrapper(TriggerVolumeContact(*this, other), PhysicsType::Physics3D));
}

void ThudraSimpleCollisionTrigger3D::OnCollisionEnter(const engine::Collision&) {
  if (!PassesGate()) return;
  ThudraObjectBase* target = MainTarget();
  if (!target) return;
  const engine::Vector3 position = transform().position();
  InteractionData data;
  data.InteractionType = InteractionData::InteractionTypeCollision;
  data.Velocity = target->GetVelocityDataAtPoint(position).TotalPointVelocity();
  data.Point = position;
  data.CompositionValue = 1;
  ThudraManagerInstance::ProcessInteraction(data, target);
}

void ThudraSlideAndRollTrigger3D::OnCollisionStay(const engine::Collision& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

void ThudraSpeculativeCollisionTrigger3D::OnCollisionEnter(const engine::Collision& collision) {
  if (!PassesGate()) return;
  processSpeculativeCollision(ThudraCollisionWrapper(collision));
}

void ThudraSpeculativeCollisionTrigger3D::OnCollisionStay(const engine::Collision& collision) {
  if (!PassesGate()) return;
  processSpeculativeCollision(ThudraCollisionWrapper(collision));
}

void ThudraVelocityCollisionTrigger3D::OnCollisionEnter(const engine::Collision& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraCollisionTrigger3D, "bonebox.ThudraCollisionTrigger3D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraCollisionTriggerWithCooldown3D, "bonebox.ThudraCollisionTriggerWithCooldown3D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraOnTriggerEnter3D, "bonebox.ThudraOnTriggerEnter3D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraOnTriggerStay3D, "bonebox.ThudraOnTriggerStay3D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraSimpleCollisionTrigger3D, "bonebox.ThudraSimpleCollisionTrigger3D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraSlideAndRollTrigger3D, "bonebox.ThudraSlideAndRollTrigger3D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraSpeculativeCollisionTrigger3D, "bonebox.ThudraSpeculativeCollisionTrigger3D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraVelocityCollisionTrigger3D, "bonebox.ThudraVelocityCollisionTrigger3D")
