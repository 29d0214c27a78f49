/*
 * Listens to a collision observer while enabled and passes this component's blow to the body on
 * the other side of each contact.
 */
#include "game/characters/relax/RelaxCollisionApplyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void RelaxCollisionApplyer::OnEnable() {
  // The observer found is stored, so later enables reuse it.
  if (!_collisionObserver.Get()) _collisionObserver = GetComponent<CollisionObserver>();
  if (CollisionObserver* observer = _collisionObserver.Get()) {
    // Remembered apart from `_collisionObserver`, which may be changed while enabled; the token
    // must go back to the observer that issued it.
    _subscribed = observer;
    _token = observer->CollisionEnter.Subscribe([this](const engine::Collision& c) { OnCollisionEntered(c); });
  }
}

void RelaxCollisionApplyer::OnDisable() {
  if (CollisionObserver* observer = _subscribed.Get()) observer->CollisionEnter.Unsubscribe(_token);
  _subscribed = nullptr;
  _token = {};
}

void RelaxCollisionApplyer::OnCollisionEntered(const engine::Collision& collision) {
  // Colliders without a rigidbody, such as fixed scenery, are ignored.
  engine::Rigidbody* body = collision.collider ? collision.collider->attachedRigidbody() : nullptr;
  if (!body) return;
  if (IRelaxable* relaxable = body->gameObject().GetComponent<IRelaxable>()) relaxable->Relax(_relaxInfo);
}

ENGINE_REGISTER_COMPONENT(RelaxCollisionApplyer, "bonebox.RelaxCollisionApplyer")

}  // namespace bonebox
