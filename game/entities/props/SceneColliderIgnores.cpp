/*
 * Turns collision off between pairs of colliders when a component is enabled, either directly in
 * the physics engine or through the containers' own call.
 */
#include "game/entities/props/SceneColliderIgnores.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox::props {

void IgnoreColliders::OnEnable() {
  engine::Collider* other = _colliderForIgnore.Get();
  if (!other) return;
  // The other collider may itself sit under this object, and is then not paired with itself.
  for (engine::Collider* own : gameObject().GetComponentsInChildren<engine::Collider>(true))
    if (own != other) engine::Physics::IgnoreCollision(*own, *other, true);
}

ENGINE_REGISTER_COMPONENT(IgnoreColliders, "bonebox.props.IgnoreColliders")

}  // namespace bonebox::props

namespace bonebox {

void IgnoreColliderContainers::OnEnable() {
  // Two entries A and B give A-A, A-B, B-A and B-B; empty handles are skipped.
  for (const auto& a : _collidersContainers)
    for (const auto& b : _collidersContainers)
      if (a && b) a->ChangeColliderIgnoreStatusWithOtherContainer(*b, true);
}

ENGINE_REGISTER_COMPONENT(IgnoreColliderContainers, "bonebox.IgnoreColliderContainers")

}  // namespace bonebox
