/*
 * Fills in the category title, shows the body panel and then opens as a window. The set-up all
 * happens in Open; closing goes through the window service.
 */
#include "game/meta/wardrobe/UIPlayerAppearanceWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIPlayerAppearanceWindow::Construct(engine::Optional<LocationsService>, IUIService* uiService) {
  _uiService = uiService;
}

engine::Task<void> UIPlayerAppearanceWindow::Open(const WindowParameters& parameters) {
  if (IsOpen()) co_return;
  // Title and panel are set before the base Open runs; a window already open has returned above
  // and is left untouched.
  items::SetText(_selectedCategoryName, kBodyCategory);
  if (UIPanel* body = _BodyCharacterSkinPanel.Get()) body->Show();
  co_await UIWindow::Open(parameters);
}

void UIPlayerAppearanceWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIPlayerAppearanceWindow>();
}

ENGINE_REGISTER_COMPONENT(UIPlayerAppearanceWindow, "bonebox.UIPlayerAppearanceWindow")

}  // namespace bonebox
