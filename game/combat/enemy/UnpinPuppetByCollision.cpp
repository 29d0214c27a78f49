/*
 * Turns the start of a contact into a single hit on the struck muscle, using the first contact
 * point.
 */
#include "game/combat/enemy/UnpinPuppetByCollision.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void UnpinPuppetByCollision::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  auto* broadcaster = other ? other->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>() : nullptr;
  // The broadcaster must sit on the struck collider's own object, and front() below needs at least
  // one contact.
  if (!broadcaster || collision.contacts.empty()) return;
  const engine::Rigidbody* body = other->attachedRigidbody();
  if (body && body->transform().parent() == transform().parent()) return;  // a muscle of its own puppet
  const engine::ContactPoint& first = collision.contacts.front();
  // Just the size counts; the direction comes from the normal. An impulse of (3, 4, 0) gives 5, so
  // a multiplier of 2 pushes with 10.
  const float strength = glm::length(collision.impulse);
  broadcaster->Hit(unpin, -(first.normal * strength * forceMultiplier), first.point);
}

ENGINE_REGISTER_COMPONENT(UnpinPuppetByCollision, "bonebox.UnpinPuppetByCollision")

}  // namespace bonebox
