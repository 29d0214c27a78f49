/*
 * Subscribes to a collision observer while enabled and passes each contact on as a hit to the body
 * that was touched.
 */
#include "game/characters/hits/HitCollisionApplyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"

namespace bonebox::hits {

void HitCollisionApplyer::OnEnable() {
  // Set up without an observer, it listens to the one on its own object.
  if (!_collisionObserver) _collisionObserver = GetComponent<CollisionObserver>();
  CollisionObserver* observer = _collisionObserver.Get();
  // A repeated enable keeps the one existing subscription.
  if (!observer || _subscribed) return;
  _token = observer->CollisionEnter.Subscribe([this](const engine::Collision& c) { OnCollision(c); });
  _subscribed = observer;
}

void HitCollisionApplyer::OnDisable() {
  // Leaves the observer that was subscribed to, even if SetObserver has since named another.
  if (CollisionObserver* observer = _subscribed.Get()) observer->CollisionEnter.Unsubscribe(_token);
  _subscribed = nullptr;
}

void HitCollisionApplyer::OnCollision(const engine::Collision& collision) const {
  engine::Rigidbody* body = collision.collider ? collision.collider->attachedRigidbody() : nullptr;
  if (!body) return;
  auto* hittable = body->gameObject().GetComponent<IHittable>();
  if (!hittable) return;
  // Without contact points the hit falls back to the body's position and a zero normal, which
  // HitReactionSystem::SideOf reads as Front, since the dot product is 0.
  const engine::Vector3 point = collision.contacts.empty() ? body->position() : collision.contacts[0].point;
  const engine::Vector3 normal = collision.contacts.empty() ? engine::Vector3(0) : collision.contacts[0].normal;
  hittable->Hit(HitData(_hitForce, point, normal));
}

ENGINE_REGISTER_COMPONENT(HitCollisionApplyer, "bonebox.HitCollisionApplyer")

}  // namespace bonebox::hits
