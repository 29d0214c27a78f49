/*
 * Registers the skins panel component under its name and adds no behaviour.
 */
#include "game/meta/wardrobe/UIPlayerSkinsPanel.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(UIPlayerSkinsPanel, "bonebox.UIPlayerSkinsPanel")

}  // namespace bonebox
