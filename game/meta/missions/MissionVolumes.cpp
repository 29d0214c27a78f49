/*
 * Turns physics trigger messages into mission results. A message is first filtered (is the
 * component on, did the collider really move out), then its collider is resolved to an entity, and
 * that entity is compared with what the player controls or asked for its health. The two
 * conditions raise their event for the controller, while the killer acts on the entity directly.
 */
#include "game/meta/missions/MissionVolumes.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

IInteractable* EntityOf(const engine::Collider& collider) {
  return collider.gameObject().GetComponentInParent<InteractableObject>();
}

bool MovedOut(const engine::Collider& collider) {
  if (!collider.isActiveAndEnabled()) return false;
  const engine::Rigidbody* body = collider.attachedRigidbody();
  // A collider without a body has no detection to switch off, so its exit counts as movement.
  return !body || body->detectCollisions();
}

// Trigger messages reach switched-off components too; a condition switched off has been decided.
void PlayerEnteredToTriggerCompleteCondition::OnTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled()) return;
  IInteractable* entity = EntityOf(other);
  // The null test on entity matters: without it, a collider of no entity would match a player who
  // controls nothing.
  if (entity && _player && entity == _player->BindedInteractable()) MissionComplete.Raise();
}

void PlayerOutOfBoundsFailCondition::Construct(IPlayer* player) {
  _player = player;
  // Off from construction on, so nothing registers as inside, or as leaving, before the sequence
  // begun in Start switches it on.
  if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
}

void PlayerOutOfBoundsFailCondition::Start() { StartSequence(SwitchOnAfterASecond()); }

engine::Sequence PlayerOutOfBoundsFailCondition::SwitchOnAfterASecond() {
  co_await engine::WaitForSeconds(1);
  if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(true);
}

void PlayerOutOfBoundsFailCondition::OnTriggerExit(engine::Collider& other) {
  // MissionController switches this component off once the mission is decided, and later exits end
  // here.
  if (!isActiveAndEnabled() || !MovedOut(other)) return;
  IInteractable* entity = EntityOf(other);
  if (!entity || !_player || entity != _player->BindedInteractable()) return;
  // The cast serves only the log line; the mission fails whether or not it succeeds.
  auto* object = dynamic_cast<InteractableObject*>(entity);
  engine::log::Info("FAILED BY " + (object ? object->gameObject().name() + " (InteractableObject)" : std::string("entity")) + " EXIT");
  MissionFail.Raise();
}

void OutOfBoundsCharacterKiller::OnTriggerExit(engine::Collider& other) {
  // Has no enabled check, so characters leaving the area die even after the mission has been
  // decided.
  if (!MovedOut(other)) return;
  IInteractable* entity = EntityOf(other);
  if (IHealth* health = entity ? entity->GetInteractive<IHealth>() : nullptr) health->EndHealth();
}

ENGINE_REGISTER_TYPE(PlayerEnteredToTriggerCompleteCondition, "bonebox.PlayerEnteredToTriggerCompleteCondition",
                     ::engine::Component, IMissionCompleteCondition)
ENGINE_REGISTER_TYPE(PlayerOutOfBoundsFailCondition, "bonebox.PlayerOutOfBoundsFailCondition", ::engine::Component,
                     IMissionFailCondition)
ENGINE_REGISTER_COMPONENT(OutOfBoundsCharacterKiller, "bonebox.OutOfBoundsCharacterKiller")

}  // namespace bonebox
