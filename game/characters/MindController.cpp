/*
 * Registers the two types by name, each with the interactive interface as its base.
 */
#include "game/characters/MindController.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_TYPE(MindController, "bonebox.MindController", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(Indestructible, "bonebox.Indestructible", IInteractive<IInteractable>)

}  // namespace bonebox
