/*
 * Walks the list once, showing the panel it was given and hiding the others; a null or unlisted
 * panel leaves every live one hidden.
 */
#include "game/core/ui/UIPanelSwitcher.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void UIPanelSwitcher::SwitchActivePanel(UIPanel* pressedPanel) {
  for (const auto& handle : _panels) {
    UIPanel* panel = handle.Get();
    if (!panel) continue;
    if (panel == pressedPanel) panel->Show();
    else panel->Hide();
  }
}

ENGINE_REGISTER_COMPONENT(UIPanelSwitcher, "bonebox.UIPanelSwitcher")

}  // namespace bonebox
