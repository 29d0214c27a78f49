/*
 * Moves the player from one mind's entity to another's and back, with the link between the two
 * kept in the controlled mind. Both directions update that link before binding the player, so the
 * newly bound side already sees the final state.
 */
#include "game/player/controllers/MindControl.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/player/Player.h"

namespace bonebox {

IInteractable* FindEntityOfMind(const IMindController* mind) {
  if (!mind) return nullptr;
  for (InteractableObject* entity : engine::Engine::Current().FindObjectsOfType<InteractableObject>(true))
    if (entity->GetInteractive<IMindController>() == mind) return entity;
  return nullptr;
}

bool TakeOverMind(Player& player, IInteractable& controllerEntity, IMindController& controller, IMoveable* controllerMoves,
                  IInteractable& target) {
  if (&target == &controllerEntity) return false;
  IMindController* mind = target.GetInteractive<IMindController>();
  IHealth* health = target.GetInteractive<IHealth>();
  // All refusals come before the first change, so a refused takeover leaves both entities and the
  // player as they were.
  if (!mind || !health || health->IsHealthEnded()) return false;
  if (controllerMoves) controllerMoves->StopMoving();
  mind->SetMindController(&controller);
  player.BindInteractable(&target);
  return true;
}

void GiveMindBack(Player& player, IMindController& controlled, IMoveable* controlledMoves) {
  // Read before the link is removed below, since it is the key for finding the way back.
  IMindController* controlling = controlled.OtherMindController();
  if (!controlling) return;
  IInteractable* entity = FindEntityOfMind(controlling);
  if (controlledMoves) controlledMoves->StopMoving();
  // Done even when no entity was found, so the next call returns early instead of searching for
  // the stale mind again.
  controlled.RemoveMindController();
  if (!entity) {
    engine::log::Warning("[PLAYER] The entity that took this mind over is gone: the player stays in control here");
    return;
  }
  player.BindInteractable(entity);
}

}  // namespace bonebox
