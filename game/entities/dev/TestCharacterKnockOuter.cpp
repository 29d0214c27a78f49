/*
 * Subscribes to a collision listener while enabled and answers each reported hit in two stages, a
 * relax and then an optional push.
 */
#include "game/entities/dev/TestCharacterKnockOuter.h"

#if !defined(BONEBOX_RELEASE)

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/characters/relax/RelaxContracts.h"

namespace bonebox {

void TestCharacterKnockOuter::OnEnable() {
  // Dropping the earlier subscription first keeps a repeated enable from leaving two handlers that
  // would both react to one hit.
  OnDisable();
  CollisionListener* listener = _collisionObserver.Get();
  if (!listener) return;
  _listened = listener;
  _token = listener->OnCollisionEnterCaught.Subscribe([this](const engine::Collision& c) { ReactOnCollision(c); });
}

void TestCharacterKnockOuter::OnDisable() {
  // The listener kept at subscription time is used here, because the token belongs to the listener
  // that issued it.
  if (CollisionListener* listener = _listened.Get()) listener->OnCollisionEnterCaught.Unsubscribe(_token);
  _listened = nullptr;
  _token = {};
}

void TestCharacterKnockOuter::ReactOnCollision(const engine::Collision& collision) {
  engine::Collider* collider = collision.collider;
  IRelaxable* relaxable = collider ? collider->gameObject().GetComponent<IRelaxable>() : nullptr;
  if (!relaxable) return;
  relaxable->Relax(RelaxInfo(-1));
  engine::Rigidbody* body = collider->attachedRigidbody();
  // The relax has already happened by now, so a missing body, contact or preset costs only the
  // push.
  if (!body || collision.contacts.empty() || !_forceParameters) return;
  body->AddForce(-collision.contacts.front().normal * _forceParameters->Force(), _forceParameters->ForceMode());
}

ENGINE_REGISTER_COMPONENT(TestCharacterKnockOuter, "bonebox.TestCharacterKnockOuter")

}  // namespace bonebox

#endif
