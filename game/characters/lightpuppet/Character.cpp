/*
 * Ties a character's detectability to its health container. Init subscribes to the container's end
 * event, which clears the flag, and Dispose drops the subscription; without a container the health
 * never ends.
 */
#include "game/characters/lightpuppet/Character.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void Character::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  _detectable = true;
  if (HealthContainer* health = _healthContainer.Get())
    _healthEnded = engine::ScopedSubscription<HealthContainer*, float>(health->OnHealthEnded,
                                                                       [this](HealthContainer*, float) { HealthContainerEnded(); });
}

void Character::Dispose() { _healthEnded.Reset(); }

bool Character::IsHealthEnded() const {
  const HealthContainer* health = _healthContainer.Get();
  return health && health->IsHealthEnded();
}

void Character::EndHealth() {
  if (HealthContainer* health = _healthContainer.Get()) health->DecreaseHealthCount(health->CurentHealth());
}

void Character::HealthContainerEnded() {
  // Raised before the flag is cleared, so listeners still see the character as detectable.
  HealthEnded.Raise(this);
  _detectable = false;
}

}  // namespace bonebox

ENGINE_REGISTER_TYPE(bonebox::Character, "bonebox.Character", bonebox::IInteractive<bonebox::IInteractable>)
