/*
 * Writes the label before the base shows the panel, so the version is already in place; without
 * the service the old text stays.
 */
#include "game/meta/menus/UIMainMenuVersionPanel.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIMainMenuVersionPanel::Show() {
  if (_applicationService) items::SetText(_versionLabel, items::UpperCase(_applicationService->ApplicationVersion()));
  UIPanel::Show();
}

ENGINE_REGISTER_COMPONENT(UIMainMenuVersionPanel, "bonebox.UIMainMenuVersionPanel")

}  // namespace bonebox
