#pragma once
// The last step of a sandbox restart, shared by the 3D location's main buttons and the flat
// sandbox's HUD: the player's character made anew at a spawn pose.
#include <string>

#include "engine/core/Task.h"
#include "engine/math/Types.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace engine {
class GameObject;
}

namespace bonebox {

class EntitiesFactory;
class IInteractable;
class IPlayer;

// For the restart's log line: the object's name in quotes, or "none".
std::string DescribedForRestart(const engine::GameObject* object);

// The player lets go of `character` first (a player still bound to a dying character would fall
// back to the entity it controlled before until the new one exists), the old character goes, and
// the new one is bound once made. A player gone meanwhile takes the new character with it; a
// failed creation is logged and leaves the player unbound.
engine::Task<void> RespawnPlayerCharacter(IPlayer* player, EntitiesFactory* factory, IInteractable* character,
                                          engine::Vector3 position, engine::Quaternion rotation, SkinID skin);

}  // namespace bonebox
