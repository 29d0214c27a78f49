/*
 * Registers the save button under a fixed name; UISaveNameButton supplies its behaviour.
 */
#include "game/core/ui/items/UIFileManagerSaveButton.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(UIFileManagerSaveButton, "bonebox.UIFileManagerSaveButton")

}  // namespace bonebox
