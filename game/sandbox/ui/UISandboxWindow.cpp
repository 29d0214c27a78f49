/*
 * Switches the sandbox window between tool panels through one pair of steps, DisablePanel and
 * EnablePanel. Open binds the tabs, turns their panels off and enables the initial one; a tab
 * press disables the current panel and enables the pressed one. Close unbinds the tabs and hides
 * the panels before the window itself closes, so their tools do not stay on behind it.
 */
#include "game/sandbox/ui/UISandboxWindow.h"

#include "engine/serialization/Registration.h"
#include "game/sandbox/ui/PlayerWindowSwitch.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/ui/IUIService.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/ui/UISandboxMainButtonsWindow.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UISandboxWindow::Construct(IUIService* uiService, IAnalyticsService* analyticsService,
                                engine::Optional<Sandbox> sandbox, IAdvertisingService* advertisingService,
                                ApplicationService* applicationService) {
  _uiService = uiService;
  _analyticsService = analyticsService;
  _sandbox = sandbox.Get();
  _advertisingService = advertisingService;
  _applicationService = applicationService;
}

engine::Task<void> UISandboxWindow::Open(const WindowParameters&) {
  // A second Open while the window is open must not bind the tabs again or reset the chosen one.
  if (IsOpen()) co_return;
  for (const auto& [button, panel] : _toolPanels) {
    UIHighlightedButton* tab = button.Get();
    if (!tab) continue;
    _buttons.Bind(engine::Handle<UIButton>(tab), [this, tab] { ToolButtonClicked(tab); });
    DisablePanel(tab);
  }
  // Comes after the loop because each DisablePanel call clears the current button.
  EnablePanel(_initialButton.Get());
  if (_analyticsService) _analyticsService->SendSpawnerWindowOpenedEvent();
  const WindowParameters noParameters;
  co_await UIWindow::Open(noParameters);
}

void UISandboxWindow::Close() {
  _buttons.UnbindAll();
  for (const auto& [button, panel] : _toolPanels)
    if (UIPanel* live = panel.Get()) live->Hide();
  UIWindow::Close();
}

void UISandboxWindow::CloseWindowButtonClicked(UIButton*) {
  if (Sandbox* sandbox = _sandbox.Get()) sandbox->ActivateCharacterMode();
  OpenPlayerWindow(*_uiService);
  _uiService->OpenWindow<UISandboxMainButtonsWindow>();
  _uiService->CloseWindow<UISandboxWindow>();
}

UIPanel* UISandboxWindow::PanelOf(const UIHighlightedButton* button) const {
  if (!button) return nullptr;
  for (const auto& [tab, panel] : _toolPanels)
    if (tab.Get() == button) return panel.Get();
  return nullptr;
}

void UISandboxWindow::DisablePanel(UIHighlightedButton* button) {
  // Cleared even when the button is null or has no panel, so an early return leaves no stale
  // current tab.
  _curentActivatedToolPanelButton = nullptr;
  UIPanel* panel = PanelOf(button);
  if (!panel) return;
  button->Unhighlight();
  panel->Hide();
}

void UISandboxWindow::EnablePanel(UIHighlightedButton* button) {
  if (UIPanel* panel = PanelOf(button)) {
    button->Highlight();
    panel->Show();
  }
  _curentActivatedToolPanelButton = button;
}

void UISandboxWindow::ToolButtonClicked(UIHighlightedButton* button) {
  // The order matters when the current tab is pressed again: its panel is hidden, then shown, and
  // ends up on.
  DisablePanel(_curentActivatedToolPanelButton.Get());
  EnablePanel(button);
}

ENGINE_REGISTER_COMPONENT(UISandboxWindow, "bonebox.UISandboxWindow")

}  // namespace bonebox
