/*
 * Registers the load-window button under a fixed name; UISaveNameButton supplies its behaviour.
 */
#include "game/core/ui/items/UILocationSaveDataButton.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(UILocationSaveDataButton, "bonebox.UILocationSaveDataButton")

}  // namespace bonebox
