/*
 * Keeps a panel and the extra objects of its template in step, showing or hiding both together.
 */
#include "game/sandbox/ui/UISandboxPanel.h"

#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UISandboxPanel::Show() {
  UIPanel::Show();
  items::SetShown(_activateObjects, true);
}

void UISandboxPanel::Hide() {
  UIPanel::Hide();
  items::SetShown(_activateObjects, false);
}

}  // namespace bonebox
