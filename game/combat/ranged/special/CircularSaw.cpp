/*
 * Turns blade contacts into hits while the saw runs. Init subscribes OnContact to the collision
 * observer and Dispose takes it off again. Activate and Deactivate leave that subscription alone:
 * they set the running flag, which OnContact checks, and drive the rotator and the sound.
 */
#include "game/combat/ranged/special/CircularSaw.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void CircularSaw::Init(IInteractable* interactable) {
  ComponentInteractive::Init(interactable);
  for (auto& reactor : Reactors)
    if (reactor) reactor->Init(this);
  // Dropping the earlier subscription first lets Init run again without reporting each contact
  // twice.
  if (CollisionObserver* observer = _observed.Get()) observer->CollisionEnter.Unsubscribe(_contactToken);
  // The observer actually subscribed to is remembered apart from the configured one, so the token
  // goes back to its issuer even if the setting changes.
  _observed = _collisionObserver.Get();
  if (CollisionObserver* observer = _observed.Get())
    _contactToken = observer->CollisionEnter.Subscribe([this](const engine::Collision& c) { OnContact(c); });
}

void CircularSaw::Dispose() {
  for (auto& reactor : Reactors)
    if (reactor) reactor->Dispose();
  if (CollisionObserver* observer = _observed.Get()) observer->CollisionEnter.Unsubscribe(_contactToken);
  _observed = nullptr;
  _contactToken = {};
}

void CircularSaw::OnContact(const engine::Collision& collision) {
  if (!_isActive || collision.contacts.empty()) return;
  // Only the first contact is judged, so a collision with three contact points gives at most one
  // hit, and none if the first lies on a part outside the blade's colliders.
  const engine::ContactPoint& contact = collision.contacts.front();
  const CollidersContainer* blade = _hitColliders.Get();
  if (!blade || !blade->ContainsCollider(contact.thisCollider)) return;
  if (Hitted.HasSubscribers()) Hitted.Raise(HitData(contact.point, contact.normal, collision.collider));
}

void CircularSaw::Activate() {
  // The flag alone decides whether the saw cuts; a missing rotator or sound source doesn't stop
  // it.
  _isActive = true;
  if (SimpleRotator* rotator = _rotator.Get()) rotator->Run();
  if (engine::AudioSource* source = _source.Get()) source->Play();
}

void CircularSaw::Deactivate() {
  _isActive = false;
  if (SimpleRotator* rotator = _rotator.Get()) rotator->Stop();
  if (engine::AudioSource* source = _source.Get()) source->Stop();
}

void CircularSaw::Toggle() {
  if (_isActive)
    Deactivate();
  else
    Activate();
}

ENGINE_REGISTER_TYPE(CircularSaw, "bonebox.CircularSaw", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
