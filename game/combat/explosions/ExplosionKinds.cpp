/*
 * Finds what a spherical blast reaches by asking the physics engine for overlapping colliders and
 * recording a contact for those with a body. The centre and parameters are read afresh on each
 * call, and Explode puts the returned list in the record for the reactors.
 */
#include "game/combat/explosions/ExplosionKinds.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

std::vector<ExplosionContact> SphericalExplosion::GetExplosionContactsWhenExplode() {
  const ExplosionParameters* parameters = Parameters();
  // Explode still raises its event with an empty list, so reactors that ignore contacts can act.
  if (!parameters) return {};
  const engine::Vector3 centre = Center();
  std::vector<ExplosionContact> contacts;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, parameters->ExplodeRadius(),
                                                                   parameters->ExplodeLayerMask(),
                                                                   engine::QueryTriggerInteraction::Ignore)) {
    engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    if (!body) continue;  // scenery: nothing to push
    ExplosionContact contact;
    contact.Rigidbody = body;
    contact.Collider = collider;
    contact.ContactPosition = collider->ClosestPoint(centre);
    // Points from the body back to the centre: with the centre at the origin and the closest point
    // at (3, 0, 4) it is (-3, 0, -4), and the distance is 5.
    contact.ContactNormal = centre - contact.ContactPosition;
    contact.ExplosionCenter = centre;
    contact.DistanceToExplosionCenter = glm::length(contact.ContactNormal);
    contacts.push_back(contact);
  }
  return contacts;
}

ENGINE_REGISTER_TYPE(SphericalExplosion, "bonebox.SphericalExplosion", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(ConeExplosion, "bonebox.ConeExplosion", IInteractive<IInteractable>)
ENGINE_REGISTER_ASSET(ExplosionParameters, "bonebox.ExplosionParameters")

}  // namespace bonebox
