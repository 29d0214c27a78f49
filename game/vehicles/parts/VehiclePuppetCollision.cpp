/*
 * Copies the body's velocity at fixed steps and writes the copy back when a muscle is hit, so the
 * car does not lose speed to the impact.
 */
#include "game/vehicles/parts/VehiclePuppetCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void VehiclePuppetCollision::FixedUpdate() {
  // Stored ahead of the contact, as a velocity read in OnCollisionEnter may already include the
  // hit.
  if (engine::Rigidbody* body = _rigidbody.Get()) _velocity = body->velocity();
}

void VehiclePuppetCollision::OnCollisionEnter(const engine::Collision& collision) {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body || !collision.collider || !collision.transform) return;
  // A scale of exactly 2 still counts as ordinary; 2.1 leaves the collision to physics.
  if (collision.transform->lossyScale().x > kGiantScale) return;
  auto* muscle = collision.collider->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
  if (!muscle) return;
  body->SetVelocity(_velocity);
  if (engine::PuppetMaster* puppet = muscle->puppet()) puppet->SwitchToMode(engine::PuppetMode::Active);
}

ENGINE_REGISTER_COMPONENT(VehiclePuppetCollision, "bonebox.VehiclePuppetCollision")

}  // namespace bonebox
