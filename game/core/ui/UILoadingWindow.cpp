/*
 * Registers the loading window component by name; its behaviour sits inline in the header.
 */
#include "game/core/ui/UILoadingWindow.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(UILoadingWindow, "bonebox.UILoadingWindow")

} // namespace bonebox
