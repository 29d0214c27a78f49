/*
 * Makes the target detectable once its base is initialised, replacing whatever value the
 * Detectable field held before.
 */
#include "game/characters/Target.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void Target::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  _detectable = true;
}

}  // namespace bonebox

ENGINE_REGISTER_TYPE(bonebox::Target, "bonebox.Target", bonebox::IInteractive<bonebox::IInteractable>)
