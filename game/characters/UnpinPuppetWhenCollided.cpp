/*
 * Turns a collision into a hit on the struck muscle, provided the other body carries a connected
 * muscle relay and the impact is fast enough.
 */
#include "game/characters/UnpinPuppetWhenCollided.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void UnpinPuppetWhenCollided::CollisionAction(const engine::Collision& collision) {
  const UnpinParameters* parameters = _unpinParameters.get();
  if (!parameters || !collision.rigidbody || collision.contacts.empty()) return;
  auto* relay = collision.rigidbody->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
  if (!relay || relay->isDisconnected()) return;
  // The minimum itself is too slow: with a minimum of 3, a strike at 3 does nothing and one at 3.1
  // hits.
  if (glm::length(collision.relativeVelocity) <= parameters->MinMagnitude()) return;
  // The push depends on the parameters alone; extra impact speed doesn't strengthen it.
  relay->Hit(parameters->Unpin(), transform().forward() * parameters->Force(), collision.contacts.front().point);
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::UnpinParameters, "bonebox.UnpinParameters")
ENGINE_REGISTER_COMPONENT(bonebox::UnpinPuppetWhenCollided, "bonebox.UnpinPuppetWhenCollided")
