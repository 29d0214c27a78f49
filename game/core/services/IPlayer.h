#pragma once
// The player object of a playable location: it controls one bound entity at a time.
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace bonebox {

class IInteractable;

class IPlayer {
 public:
  virtual ~IPlayer() = default;
  // Raised after each binding with the entity now controlled (none after an unbind).
  engine::Event<IInteractable*> BindedInteractableChanged;
  // Raised once per binding when the controlled entity's health ends (at once when it is bound
  // already dead), so a mission can fail on the player's death.
  engine::Event<> ControlledInteractableDead;
  // The object's root; whoever creates the player places it.
  virtual engine::Transform* Root() = 0;
  // Binds the entity (none: the player controls nothing).
  virtual void BindInteractable(IInteractable* entity) = 0;
  virtual IInteractable* BindedInteractable() const = 0;
};

}  // namespace bonebox
