/*
 * Connects the 2D physics callbacks to the shared trigger bases. Apart from the simple trigger,
 * each handler asks PassesGate first, then wraps the engine's report in the form its base expects
 * and hands it on. A wrapper around a real collision can hold several contacts, while a
 * trigger-volume overlap is presented as a single made-up contact. The type registrations at the
 * end make the components known to the engine by name.
 */
#include "game/effects/triggers/ThudraCollisionTriggers2D.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void ThudraCollisionTrigger2D::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

void ThudraCollisionTriggerWithCooldown2D::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // A pass restarts the cooldown through GatePassed, so the gate is asked once per report.
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

void ThudraOnTriggerEnter2D::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!PassesGate()) return;
  // An overlap comes without contact points, so TriggerVolumeContact builds one from this
  // component and the other collider.
  processCollision(ThudraCollisionSingleContactWrapper(TriggerVolumeContact(*this, other), PhysicsType::Physics2D));
}

void ThudraOnTriggerStay2D::OnTriggerStay2D(engine::Collider2D& other) {
  if (!PassesGate()) return;
  // Goes through processSlidesOnly, which switches rolling off before the contact is processed.
  processSlidesOnly(ThudraCollisionSingleContactWrapper(TriggerVolumeContact(*this, other), PhysicsType::Physics2D));
}

void ThudraSimpleCollisionTrigger2D::OnCollisionEnter2D(const engine::Collision2D&) { TriggerSimpleCollision(); }

void ThudraSlideAndRollTrigger2D::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

void ThudraSpeculativeCollisionTrigger2D::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // A refused report neither stores nor refreshes contacts, so the known ones go on aging.
  if (!PassesGate()) return;
  processSpeculativeCollision(ThudraCollisionWrapper(collision));
}

void ThudraSpeculativeCollisionTrigger2D::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (!PassesGate()) return;
  // Enter and stay share one list of known contacts, so a point that was stored on enter is
  // recognised here and stays silent.
  processSpeculativeCollision(ThudraCollisionWrapper(collision));
}

void ThudraVelocityCollisionTrigger2D::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

}  // namespace bonebox

// The string is the registered name and is separate from the class name, so renaming the class
// does not change it.
ENGINE_REGISTER_COMPONENT(bonebox::ThudraCollisionTrigger2D, "bonebox.ThudraCollisionTrigger2D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraCollisionTriggerWithCooldown2D, "bonebox.ThudraCollisionTriggerWithCooldown2D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraOnTriggerEnter2D, "bonebox.ThudraOnTriggerEnter2D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraOnTriggerStay2D, "bonebox.ThudraOnTriggerStay2D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraSimpleCollisionTrigger2D, "bonebox.ThudraSimpleCollisionTrigger2D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraSlideAndRollTrigger2D, "bonebox.ThudraSlideAndRollTrigger2D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraSpeculativeCollisionTrigger2D, "bonebox.ThudraSpeculativeCollisionTrigger2D")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraVelocityCollisionTrigger2D, "bonebox.ThudraVelocityCollisionTrigger2D")
