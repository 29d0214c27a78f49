/*
 * Registers UIUnfadeWindow as a component under its string name.
 */
#include "engine/serialization/Registration.h"
#include "game/meta/menus/UIUnfadeWindow.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(UIUnfadeWindow, "bonebox.UIUnfadeWindow")

}  // namespace bonebox
