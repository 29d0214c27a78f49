/*
 * Keeps a collision subscription in step with the enabled state: Awake settles the observer,
 * OnEnable stores the token, and OnDisable needs that token to remove the handler, which captures
 * this object.
 */
#include "game/characters/CollisionActor.h"

#include "engine/core/GameObject.h"

namespace bonebox {

void CollisionActor::Awake() {
  if (!_collisionObserver.Get()) _collisionObserver = gameObject().GetComponent<CollisionObserver>();
}

void CollisionActor::OnEnable() {
  if (auto* observer = _collisionObserver.Get())
    _token = observer->CollisionEnter.Subscribe([this](const engine::Collision& c) { CollisionAction(c); });
}

void CollisionActor::OnDisable() {
  if (auto* observer = _collisionObserver.Get()) observer->CollisionEnter.Unsubscribe(_token);
  _token = {};
}

}  // namespace bonebox
