#include "game/entities/interactive/ColliderStateBroadcaster.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void ColliderStateBroadcaster::TryNotifyAboutDisabled() {
  engine::Collider* collider = _selfCollider.Get();
  if (collider && !collider->enabled()) OnDisabled.Raise(collider);
}

void ColliderStateBroadcaster::Awake() {
  // A broadcaster placed without a collider speaks for the one on its own object.
  if (!_selfCollider) _selfCollider = GetComponent<engine::Collider>();
}

void ColliderStateBroadcaster::OnDisable() { OnDisabled.Raise(_selfCollider.Get()); }

void ColliderStateBroadcaster::OnDestroy() { OnDestroyed.Raise(_selfCollider.Get()); }

ENGINE_REGISTER_COMPONENT(ColliderStateBroadcaster, "bonebox.ColliderStateBroadcaster")

}  // namespace bonebox
