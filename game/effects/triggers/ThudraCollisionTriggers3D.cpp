/*
 * Connects the 3D physics callbacks to the shared trigger bases, mostly as a gate check followed
 * by wrapping the report and processing it. The plain collision trigger does more: it first sorts
 * the contact by impulse and may send a light one to a different target by swapping the main
 * target for the length of the call. Stay callbacks feed the slide, roll and speculative variants
 * for as long as the contact lasts.
 */
#include "game/effects/triggers/ThudraCollisionTriggers3D.h"

#include <glm/geometric.hpp>

#include "engine/serialization/Registration.h"

namespace bonebox {

void ThudraCollisionTrigger3D::OnCollisionEnter(const engine::Collision& collision) {
  // With a minimum of 20, an impulse of length 12 is light and one of exactly 20 is a full hit.
  // Written as a negated >=, the test also treats a NaN impulse as light. A minimum of 0 turns the
  // sorting off.
  const bool light = _minimumImpulse > 0 && !(glm::length(collision.impulse) >= _minimumImpulse);
  ThudraObjectBase* lightTarget = light ? _lightContactTarget.Get() : nullptr;
  // Judged before the gate: a touch that plays nothing must not use up the step's budget.
  if (light && !lightTarget) return;
  if (!PassesGate()) return;
  if (!light) {
    processCollision(ThudraCollisionWrapper(collision));
    return;
  }
  ThudraObjectBase* mainTarget = MainTarget();
  // The main target is swapped only around this call and then put back. A return added in between
  // would leave later full hits playing on the light target.
  SetMainTarget(lightTarget);
  processCollision(ThudraCollisionWrapper(collision));
  SetMainTarget(mainTarget);
}

void ThudraCollisionTriggerWithCooldown3D::OnCollisionEnter(const engine::Collision& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

void ThudraOnTriggerEnter3D::OnTriggerEnter(engine::Collider& other) {
  if (!PassesGate()) return;
  // The overlap becomes one contact marked as 3D physics, so it can run through the same
  // processing as a real collision.
  processCollision(ThudraCollisionSingleContactWrapper(TriggerVolumeContact(*this, other), PhysicsType::Physics3D));
}

void ThudraOnTriggerStay3D::OnTriggerStay(engine::Collider& other) {
  if (!PassesGate()) return;
  processSlidesOnly(ThudraCollisionSingleContactWrapper(TriggerVolumeContact(*this, other), PhysicsType::Physics3D));
}

void ThudraSimpleCollisionTrigger3D::OnCollisionEnter(const engine::Collision&) { TriggerSimpleCollision(); }

void ThudraSlideAndRollTrigger3D::OnCollisionStay(const engine::Collision& collision) {
  if (!PassesGate()) return;
  processCollision(ThudraCollisionWrapper(collision));
}

void ThudraSpeculativeCollisionTrigger3D::OnCollisionEnter(const engine::Collision& collision) {
  if (!PassesGate()) return;
  // The gate comes before the list of known contacts, so a refused enter leaves its points unknown
  // and a later stay report can still play them.
  processSpeculativeCollision(ThudraCollisionWrapper(collision));
}

void ThudraSpeculativeCollisionTrigger3D::OnCollisionStay(const engine::Collision& collision) {
  if (!PassesGate()) return;
  // Needed beside enter, because contact points can appear while two bodies already touch, and
  // because repeated reports keep known points alive.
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
