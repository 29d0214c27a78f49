/*
 * Sorts whatever enters the trigger three ways: a loose body is destroyed, an entity is told to
 * destroy itself, and the player's own character goes to RespawnPlayer. The entity is looked up
 * through the collider's parents, so one limb leads to the whole. Several colliders of one thing
 * can arrive in turn, so the destroy flags and the _respawn task keep the later ones from
 * repeating the work.
 */
#include "game/player/world/BelowWorldCatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/entities/props/ContactRemovers.h"
#include "game/sandbox/ui/PlayerRespawn.h"

namespace bonebox {

// The player and the factory may be absent. Without a player no entity counts as the player's
// character, so each one is destroyed; without a factory the character stays where it fell.
void BelowWorldCatcher::Construct(engine::Optional<IPlayer> player, engine::Optional<EntitiesFactory> entitiesFactory,
                                  IPersistanceDataService* persistanceDataService) {
  _player = player;
  _entitiesFactory = entitiesFactory;
  _persistanceDataService = persistanceDataService;
}

// A car the player drives is not the character: it goes, and its driver comes on its own.
bool BelowWorldCatcher::IsPlayersCharacter(const IInteractable& entity) const {
  return _player && _player->BindedInteractable() == &entity && !entity.HasInteractive<IVehicle>();
}

void BelowWorldCatcher::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  // Something already on its way out can still touch the volume, and would otherwise be logged and
  // destroyed a second time.
  if (object.IsBeingDestroyed()) return;
  auto* entity = object.GetComponentInParent<InteractableObject>();
  if (!entity) {
    // Only what moves under physics gets here; a kinematic mover of the scene stays where its
    // author put it.
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body || body->isKinematic()) return;
    engine::log::Info("[BELOW WORLD] Removed \"" + body->gameObject().name() + "\"");
    DestroyObjectOrEntity(body->gameObject());
    return;
  }
  if (entity->IsBeingDestroyed()) return;
  if (IsPlayersCharacter(*entity)) {
    RespawnPlayer(*entity);
    return;
  }
  // Every collider of a falling ragdoll reports in: the first takes the whole entity.
  engine::log::Info("[BELOW WORLD] Removed \"" + entity->gameObject().name() + "\"");
  entity->Destroy();
}

void BelowWorldCatcher::RespawnPlayer(IInteractable& character) {
  // One respawn at a time: the character's other colliders lead here too while the new one is
  // being made, and each would ask for another.
  if (!_respawn.IsCompleted()) return;
  const engine::GameObject* spawnPoint = engine::Engine::Current().FindWithTag("SpawnPoint");
  if (!spawnPoint || !_entitiesFactory || !_persistanceDataService) {
    engine::log::Warning("[BELOW WORLD] The player's character fell out of the world, and this location has no "
                         "spawn point to bring it back to: it stays");
    return;
  }
  engine::log::Info("[BELOW WORLD] The player's character fell out of the world: it comes back at the spawn point");
  // The stored task keeps the check at the top closed until the new character is made.
  _respawn = RespawnPlayerCharacter(_player, _entitiesFactory, &character, spawnPoint->transform().position(),
                                    spawnPoint->transform().rotation(),
                                    _persistanceDataService->GetSelectedPlayerSkin());
}

ENGINE_REGISTER_COMPONENT(BelowWorldCatcher, "bonebox.BelowWorldCatcher")

}  // namespace bonebox
