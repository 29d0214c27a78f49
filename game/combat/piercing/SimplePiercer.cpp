/*
 * Turns a contact into a lasting attachment and back. A contact from the collision observer
 * reaches OnContact, which has PierceTo fix the body to the pierceable and then raises Pierce;
 * StopInteract leads to UnpierceFrom, which frees the body and raises Unpierce. Init starts the
 * contact subscription and the reactors, and Dispose ends both.
 */
#include "game/combat/piercing/SimplePiercer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void SimplePiercer::SetParts(engine::Rigidbody* body, CollisionObserver* observer, CollidersContainer* colliders) {
  _selfRigidbody = body;
  _collisionObserver = observer;
  _collidersContainer = colliders;
}

void SimplePiercer::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  // Drops the subscription of an earlier Init, so a repeated one does not handle each contact
  // twice. It goes through _subscribedTo because SetParts may have replaced _collisionObserver,
  // while the token belongs to the old observer.
  if (CollisionObserver* observer = _subscribedTo.Get()) observer->CollisionEnter.Unsubscribe(_token);
  _subscribedTo = {};
  if (CollisionObserver* observer = _collisionObserver.Get()) {
    _subscribedTo = observer;
    _token = observer->CollisionEnter.Subscribe([this](const engine::Collision& c) { OnContact(c); });
  }
  for (auto& reactor : _reactors)
    if (reactor) reactor->Init(this);
}

void SimplePiercer::Dispose() {
  if (CollisionObserver* observer = _subscribedTo.Get()) observer->CollisionEnter.Unsubscribe(_token);
  _subscribedTo = {};
  for (auto& reactor : _reactors)
    if (reactor) reactor->Dispose();
}

void SimplePiercer::StopInteract() {
  if (_piercedObject) UnpierceFrom(_piercedObject);
}

void SimplePiercer::OnContact(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  auto* pirceable = other ? other->gameObject().GetComponent<IPirceable>() : nullptr;
  if (!pirceable) return;
  // Comes before the event, so with a live body Pierce subscribers find PiercedObject already set.
  // A contact without points still sticks but raises nothing.
  PierceTo(pirceable);
  if (Pierce.HasSubscribers() && !collision.contacts.empty()) {
    const engine::ContactPoint& first = collision.contacts.front();
    // The contact normal is turned round to give the direction into the body.
    Pierce.Raise(PierceData(first.point, -first.normal, other, this, pirceable));
  }
}

void SimplePiercer::PierceTo(IPirceable* pirceable) {
  engine::Rigidbody* body = _selfRigidbody.Get();
  if (!pirceable || !body) return;
  // Keeps the world pose, so the piercer stays where it struck.
  body->transform().SetParent(pirceable->PierceParent(), true);
  body->SetDetectCollisions(false);
  body->SetIsKinematic(true);
  body->SetInterpolation(engine::RigidbodyInterpolation::None);
  if (CollidersContainer* colliders = _collidersContainer.Get()) colliders->DeactivateAllColliders();
  _piercedObject = pirceable;
  pirceable->AddPiercer(this);
}

void SimplePiercer::UnpierceFrom(IPirceable* pirceable) {
  engine::Rigidbody* body = _selfRigidbody.Get();
  if (!body) return;
  body->transform().SetParent(nullptr, true);
  body->SetDetectCollisions(true);
  body->SetIsKinematic(false);
  if (CollidersContainer* colliders = _collidersContainer.Get()) colliders->ActivateAllColliders();
  if (Unpierce.HasSubscribers()) Unpierce.Raise(this, pirceable);
}

ENGINE_REGISTER_TYPE(SimplePiercer, "bonebox.SimplePiercer", IInteractive<IInteractable>)

}  // namespace bonebox
