/*
 * Runs the shop's tabs as pairs of button and panel, remembering the active tab by its button and
 * looking its panel up when needed. Opening reports to analytics, shows the coins, binds the tab
 * buttons and activates the first tab. Closing hides the coins and every tab's panel, then
 * releases the buttons.
 */
#include "game/meta/shop/UIShopWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/shop/UIPlayerSoftCurrencyPanel.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UIShopWindow::Construct(IUIService* uiService, IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _analyticsService = analyticsService;
}

engine::Task<void> UIShopWindow::Open(const WindowParameters& parameters) {
  // Opening an open shop again changes nothing, so analytics gets one report per opening.
  if (IsOpen()) co_return;
  if (_analyticsService) _analyticsService->ShopOpen();
  if (UIPlayerSoftCurrencyPanel* coins = _playerSoftCurrencyPanel.Get()) coins->Show();
  for (const UIShopCategory& category : _entitiesShopPanels) {
    // The lambda takes its own copy of this handle, which ends with the iteration, and resolves it
    // at each click.
    const engine::Handle<UIHighlightedButton> button = category.button;
    _buttons.Bind(engine::Handle<UIButton>(button.Get()), [this, button] { ShopEntitiesCategoryButtonClicked(button.Get()); });
  }
  if (!_entitiesShopPanels.empty())
    ActivatePanel(_entitiesShopPanels.front().button.Get(), _entitiesShopPanels.front().panel.Get());
  co_await UIWindow::Open(parameters);
}

void UIShopWindow::Close() {
  if (UIPlayerSoftCurrencyPanel* coins = _playerSoftCurrencyPanel.Get()) coins->Hide();
  for (const UIShopCategory& category : _entitiesShopPanels)
    if (UIPanel* panel = category.panel.Get()) panel->Hide();
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIShopWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UIShopWindow>(); }

void UIShopWindow::ShopEntitiesCategoryButtonClicked(UIHighlightedButton* button) {
  UIHighlightedButton* current = _curentActivePanelButton.Get();
  // Deactivation has to come first: it clears _curentActivePanelButton, which activation then
  // sets, so the reverse order would leave no active tab. Clicking the active tab hides its panel
  // and shows it again.
  DeactivatePanel(current, PanelOf(current));
  ActivatePanel(button, PanelOf(button));
}

UIPanel* UIShopWindow::PanelOf(const UIHighlightedButton* button) const {
  if (!button) return nullptr;
  for (const UIShopCategory& category : _entitiesShopPanels)
    if (category.button.Get() == button) return category.panel.Get();
  return nullptr;
}

void UIShopWindow::ActivatePanel(UIHighlightedButton* button, UIPanel* panel) {
  // A missing button leaves the tab inactive even if it has a panel; a button without a panel is
  // still highlighted.
  if (!button) return;
  _curentActivePanelButton = button;
  button->Highlight();
  if (panel) panel->Show();
}

void UIShopWindow::DeactivatePanel(UIHighlightedButton* button, UIPanel* panel) {
  if (!button) return;
  _curentActivePanelButton = nullptr;
  button->Unhighlight();
  if (panel) panel->Hide();
}

ENGINE_REGISTER_COMPONENT(UIShopWindow, "bonebox.UIShopWindow")

}  // namespace bonebox
