/*
 * Switches between mission category tabs, each a button paired with a panel. Open binds every tab
 * button and activates the first tab; a press then deactivates the current tab before activating
 * the pressed one. _curentActivePanelButton carries that state between presses, and PanelOf maps a
 * button to its panel. Close hides every panel.
 */
#include "game/meta/missions/selection/UIMissionSelectionWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"

namespace bonebox {

engine::Task<void> UIMissionSelectionWindow::Open(const WindowParameters&) {
  if (IsOpen()) co_return;
  _buttons.UnbindAll();
  for (const UIMissionCategoryTab& tab : _entitiesShopPanels) {
    // Copied so that the handler owns its handle and does not refer to the loop variable.
    const engine::Handle<UIHighlightedButton> button = tab.button;
    _buttons.Bind(engine::Handle<UIButton>(button.Get()), [this, button] { ShopEntitiesCategoryButtonClicked(button.Get()); });
  }
  if (!_entitiesShopPanels.empty()) ActivatePanel(_entitiesShopPanels.front().button.Get());
  co_await UIWindow::Open({});
}

void UIMissionSelectionWindow::Close() {
  // A mission panel ignores Show while it is already shown, so hiding it here lets the next
  // opening set it up again.
  for (const UIMissionCategoryTab& tab : _entitiesShopPanels)
    if (UIPanel* panel = tab.panel.Get()) panel->Hide();
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIMissionSelectionWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIMissionSelectionWindow>();
}

// Pressing the active tab hides and shows its panel again, which returns a built mission panel to
// its first button.
void UIMissionSelectionWindow::ShopEntitiesCategoryButtonClicked(UIHighlightedButton* button) {
  DeactivatePanel(_curentActivePanelButton.Get());
  ActivatePanel(button);
}

// Linear search where the first matching tab wins; null means no such button or a panel that is
// gone.
UIPanel* UIMissionSelectionWindow::PanelOf(const UIHighlightedButton* button) const {
  if (!button) return nullptr;
  for (const UIMissionCategoryTab& tab : _entitiesShopPanels)
    if (tab.button.Get() == button) return tab.panel.Get();
  return nullptr;
}

void UIMissionSelectionWindow::ActivatePanel(UIHighlightedButton* button) {
  if (!button) return;
  _curentActivePanelButton = engine::Handle<UIHighlightedButton>(button);
  button->Highlight();
  if (UIPanel* panel = PanelOf(button)) panel->Show();
}

void UIMissionSelectionWindow::DeactivatePanel(UIHighlightedButton* button) {
  if (!button) return;
  _curentActivePanelButton = {};
  button->Unhighlight();
  if (UIPanel* panel = PanelOf(button)) panel->Hide();
}

ENGINE_REGISTER_COMPONENT(UIMissionSelectionWindow, "bonebox.UIMissionSelectionWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UIMissionSelectionWindow)

}  // namespace bonebox
