/*
 * Filters collision callbacks by speed, then looks for a character through the entity above the
 * struck object, so a hit on a limb counts too.
 */
#include "game/entities/props/KnockDownOnImpact.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

void KnockDownOnImpact::OnCollisionEnter(const engine::Collision& collision) {
  // The speed is relative, so a character running into a still part can fall as well. At the
  // default of 2, a hit at 1.9 is ignored and one at exactly 2 counts.
  if (!enabled() || glm::length(collision.relativeVelocity) < _minimumSpeed || !collision.gameObject) return;
  auto* entity = collision.gameObject->GetComponentInParent<InteractableObject>();
  auto* character = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  // Further contacts with a character already down do nothing.
  if (character && character->IsBalanced()) character->LoseBalanceByRagdoll();
}

ENGINE_REGISTER_COMPONENT(KnockDownOnImpact, "bonebox.KnockDownOnImpact")

}  // namespace bonebox
