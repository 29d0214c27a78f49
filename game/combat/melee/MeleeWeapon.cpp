/*
 * Finds what the weapon touches and raises Hitted for at most one contact per call. Hit picks one
 * of two searches: BoxTest makes a single cast from the body, while Sweep walks the list built by
 * SweepContacts and stops at the first collider not on the ignore list. Init connects the reactors
 * to this weapon's event and Dispose disconnects them, so a contact has consequences only between
 * the two.
 */
#include "game/combat/melee/MeleeWeapon.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

void MeleeWeapon::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  // The list may hold empty entries, which both loops skip. Each reactor gets this weapon as its
  // source and subscribes to its Hitted.
  for (auto& reactor : _reactors)
    if (reactor) reactor->Init(this);
}

void MeleeWeapon::Dispose() {
  for (auto& reactor : _reactors)
    if (reactor) reactor->Dispose();
}

bool MeleeWeapon::Hit(const CollidersContainer* ignoreColliders) { return _test ? BoxTest() : Sweep(ignoreColliders); }

bool MeleeWeapon::BoxTest() {
  engine::Rigidbody* body = _rigidbody.Get();
  engine::Collider* blade = _hitCollider.Get();
  // A missing body or blade counts as a miss, so the holder simply gets false.
  if (!body || !blade) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::BoxCast(body->transform().position(), blade->bounds().extents, body->transform().up(), hit,
                                blade->transform().rotation(), _testLength, _testLayer,
                                engine::QueryTriggerInteraction::Ignore))
    return false;
  engine::log::Info("HITTED! " + hit.collider->gameObject().name());
  Hitted.Raise(HitData(hit.point, hit.normal, hit.collider));
  return true;
}

// What the sweep touches, in the order the physics answers: first the colliders the weapon's
// shapes already overlap (a cast does not report those), then those it meets on the way.
std::vector<engine::RaycastHit> MeleeWeapon::SweepContacts(engine::Rigidbody& body) const {
  std::vector<engine::RaycastHit> contacts;
  // Two of the weapon's shapes can touch the same collider, and a cast can meet one already found
  // by the overlap. The first record is kept, with its point and normal.
  auto seen = [&](const engine::Collider* c) {
    for (const engine::RaycastHit& h : contacts)
      if (h.collider == c) return true;
    return false;
  };
  const engine::Vector3 down = -body.transform().up();
  // Contacts are grouped by shape: with shapes A and B the list holds A's overlaps, A's cast, B's
  // overlaps, then B's cast. Sweep takes the first acceptable entry, so this order decides which
  // one is reported.
  for (engine::Collider* own : body.gameObject().GetComponentsInChildren<engine::Collider>()) {
    // A child collider may belong to another rigidbody, and it is then no part of this weapon's
    // solid shape.
    if (own->attachedRigidbody() != &body || own->isTrigger() || !own->enabled()) continue;
    const engine::Bounds bounds = own->bounds();
    // The bounds are an axis-aligned box in world space, hence the identity rotation, written with
    // w first.
    for (engine::Collider* other : engine::Physics::OverlapBox(bounds.center, bounds.extents, engine::Quaternion(1, 0, 0, 0),
                                                               engine::Physics::kDefaultRaycastLayers,
                                                               engine::QueryTriggerInteraction::Ignore)) {
      if (other->attachedRigidbody() == &body || seen(other)) continue;
      engine::RaycastHit hit;
      hit.collider = other;
      hit.point = other->ClosestPoint(bounds.center);
      const engine::Vector3 away = bounds.center - hit.point;
      // A centre inside the other collider can leave almost no distance to its closest point, and
      // normalizing a zero vector gives NaN. Below 1e-6 the body's up direction stands in.
      hit.normal = glm::length(away) > 1e-6f ? glm::normalize(away) : -down;
      contacts.push_back(hit);
    }
    for (const engine::RaycastHit& hit :
         engine::Physics::BoxCastAll(bounds.center, bounds.extents, down, engine::Quaternion(1, 0, 0, 0), kSweepDistance,
                                     engine::Physics::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore))
      if (hit.collider && hit.collider->attachedRigidbody() != &body && !seen(hit.collider)) contacts.push_back(hit);
  }
  return contacts;
}

bool MeleeWeapon::Sweep(const CollidersContainer* ignoreColliders) {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return false;
  for (const engine::RaycastHit& hit : SweepContacts(*body)) {
    if (ignoreColliders && ignoreColliders->ContainsCollider(hit.collider)) {
      engine::log::Info("WRONG COLLIDER! " + hit.collider->gameObject().name());
      continue;
    }
    Hitted.Raise(HitData(hit.point, hit.normal, hit.collider));
    engine::log::Info("HITTED! " + hit.collider->gameObject().name());
    return true;
  }
  return false;
}

ENGINE_REGISTER_TYPE(MeleeWeapon, "bonebox.MeleeWeapon", IInteractive<IInteractable>)

}  // namespace bonebox
