#pragma once
// The rules that both generations of explosion reactors share, over either generation's contact
// records (the same fields under separate types). Distances are strict: a contact exactly at a
// limit is out.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/core/util/ForceParameters.h"

namespace bonebox::explosionrules {

// The engine's explosion force on each body whose layer is in the mask, each body once however
// many of its colliders were reached, lifted by an upwards modifier of 1.
template <class Contact>
void PushEachBodyOnce(const std::vector<Contact>& contacts, const engine::Vector3& centre, float radius, int layerMask,
                      const ForceParameters& force) {
  // Explosions reach a handful of bodies: a linear check for repeats beats a set.
  std::vector<engine::Rigidbody*> pushed;
  pushed.reserve(contacts.size());
  for (const Contact& contact : contacts) {
    engine::Rigidbody* body = contact.Rigidbody;
    if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    if ((layerMask & (1 << body->gameObject().layer())) == 0) continue;
    body->AddExplosionForce(force.Force(), centre, radius, 1, force.ForceMode());
  }
}

// The full amount, without falloff, to the damageable on each contact's collider closer than
// `distance`: a body reached through two colliders is damaged twice.
template <class Contact>
void DamageEachCollider(const std::vector<Contact>& contacts, float distance, float amount) {
  for (const Contact& contact : contacts) {
    if (!contact.Collider || !(contact.DistanceToExplosionCenter < distance)) continue;
    if (IDamageable* damageable = contact.Collider->gameObject().template GetComponent<IDamageable>())
      damageable->TakeDamage(Damage(amount));
  }
}

// Tears off the detachable on each contact's body closer than `distance`.
template <class Contact>
void TearOffWithin(const std::vector<Contact>& contacts, float distance) {
  for (const Contact& contact : contacts) {
    if (!contact.Rigidbody || !(contact.DistanceToExplosionCenter < distance)) continue;
    if (IDetachable* detachable = contact.Rigidbody->gameObject().template GetComponent<IDetachable>())
      detachable->Detach(DetachType::Tear);
  }
}

}  // namespace bonebox::explosionrules
