/*
 * Paints bruise decals where body parts are struck hard enough, then rests for a period. Contacts
 * from the subscribed parts all meet in OnContact, which filters them, paints and starts Period;
 * Period makes the drawer ready again.
 */
#include "game/combat/gore/BruisesDrawer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

// May be called on a live component: old subscriptions go first, and OnEnable subscribes to the
// new senders.
void BruisesDrawer::Configure(const Setup& s) {
  Unsubscribe();
  _targetBodyPaintable = s.target;
  _ignoredCollidersContainer = s.ignored;
  _bruiseDecals.clear();
  for (engine::PaintDecal* decal : s.decals) _bruiseDecals.emplace_back(decal, "");
  _collisionSenders.assign(s.senders.begin(), s.senders.end());
  _minMagnitude = s.minMagnitude;
  _period = s.period;
  _layerMask = s.layerMask;
  if (isActiveAndEnabled()) OnEnable();
}

void BruisesDrawer::OnEnable() {
  // Keeps a repeated enable, such as the call from Configure, from subscribing twice.
  Unsubscribe();
  for (const auto& handle : _collisionSenders)
    if (HumanBodyPart* part = handle.Get())
      _tokens.push_back(
          {handle, part->CollisionEnter.Subscribe([this](const engine::Collision& c, ICollisionEnter*) { OnContact(c); })});
}

void BruisesDrawer::OnDisable() {
  Unsubscribe();
  // A period cut short by the disable must not leave the drawer busy for good.
  waitingForReady = false;
  _catchedColliders.clear();
}

void BruisesDrawer::Unsubscribe() {
  // Each entry carries its own part, so this works whatever _collisionSenders now holds; parts
  // already gone are skipped.
  for (const Subscription& s : _tokens)
    if (HumanBodyPart* part = s.part.Get()) part->CollisionEnter.Unsubscribe(s.token);
  _tokens.clear();
}

void BruisesDrawer::OnContact(const engine::Collision& collision) {
  if (waitingForReady || !collision.collider || collision.contacts.empty()) return;
  // Layer 3 gives 1 << 3 = 8, so the mask must contain bit 8.
  if ((_layerMask & (1 << collision.collider->gameObject().layer())) == 0) return;
  if (CollidersContainer* ignored = _ignoredCollidersContainer.Get(); ignored && ignored->ContainsCollider(collision.collider))
    return;
  const engine::ContactPoint& contact = collision.contacts.front();
  // The body collider is used up before the speed test, so a soft touch also waits for a period.
  if (std::find(_catchedColliders.begin(), _catchedColliders.end(), contact.thisCollider) != _catchedColliders.end()) return;
  _catchedColliders.push_back(contact.thisCollider);
  // A speed of exactly _minMagnitude leaves no bruise.
  if (!(glm::length(collision.relativeVelocity) > _minMagnitude)) return;
  engine::Paintable* target = _targetBodyPaintable.Get();
  // An inactive paintable gets nothing, yet the period still begins.
  if (target && target->isActive()) {
    const engine::Quaternion rotation = engine::math::LookRotation(contact.normal);
    for (const auto& decal : _bruiseDecals) {
      if (!decal) continue;
      decal.get()->SetTargetIndex(0);
      target->Paint(*decal.get(), contact.point, rotation, 1, false, 0, 0);
    }
  }
  waitingForReady = true;
  StartSequence(Period());
}

engine::Sequence BruisesDrawer::Period() {
  // Real time, so slow motion does not stretch the rest.
  co_await engine::WaitForSecondsRealtime(_period);
  _catchedColliders.clear();
  waitingForReady = false;
}

ENGINE_REGISTER_COMPONENT(BruisesDrawer, "bonebox.BruisesDrawer")

}  // namespace bonebox
