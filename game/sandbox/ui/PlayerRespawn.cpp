/*
 * Replaces the player's character across an asynchronous creation: the old one is released and
 * destroyed before the wait, and the new one is bound after it. Both player and character must be
 * non-null on entry, as they are used unchecked.
 */
#include "game/sandbox/ui/PlayerRespawn.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

std::string DescribedForRestart(const engine::GameObject* object) {
  return object ? "\"" + object->name() + "\"" : "none";
}

engine::Task<void> RespawnPlayerCharacter(IPlayer* player, EntitiesFactory* factory, IInteractable* character,
                                          engine::Vector3 position, engine::Quaternion rotation, SkinID skin) {
  // The wait may outlast the player, and a raw pointer could not show that. The handle is taken
  // through the component base, so a player that is not a component counts as gone.
  engine::Handle<engine::Component> playerAlive(dynamic_cast<engine::Component*>(player));
  player->BindInteractable(nullptr);
  character->Destroy();
  InteractableObject* created = nullptr;
  try {
    created = co_await factory->CreatePlayer(position, rotation, skin);
  } catch (const std::exception& e) {
    engine::log::Error(std::string("[RESTART] The player's character could not be created again: ") + e.what());
  }
  // Covers a logged exception as well as a factory that returned nothing.
  if (!created) co_return;
  if (!playerAlive.Get()) {
    created->Destroy();
    co_return;
  }
  player->BindInteractable(created);
}

}  // namespace bonebox
