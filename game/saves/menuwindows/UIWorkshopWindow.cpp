/*
 * Ties the saves panel, the connectivity subscription and the analytics report to the time the
 * window is open. Opening shows the panel, subscribes and reports before the base class opens;
 * closing hides the panel and unsubscribes before the base class closes. In between, a
 * connectivity event hides and shows the panel again.
 */
#include "game/saves/menuwindows/UIWorkshopWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/saves/menuwindows/UIMapSavesPanel.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UIWorkshopWindow::Construct(IUIService* uiService, ApplicationService* applicationService,
                                 IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _applicationService = applicationService;
  _analyticsService = analyticsService;
}

engine::Task<void> UIWorkshopWindow::Open(const WindowParameters& parameters) {
  // A second Open would overwrite the subscription token, and Close could then no longer remove
  // the first subscription.
  if (IsOpen()) return engine::Task<void>::Completed();
  if (UIMapSavesPanel* panel = _savesPanel.Get()) panel->Show();
  if (_applicationService)
    _connectionChanged = _applicationService->InternetConnectionChanged.Subscribe([this](bool) { ConnectionChanged(); });
  if (_analyticsService) _analyticsService->WorkshopWindowOpen();
  return UIWindow::Open(parameters);
}

void UIWorkshopWindow::Close() {
  if (UIMapSavesPanel* panel = _savesPanel.Get()) panel->Hide();
  if (_applicationService) _applicationService->InternetConnectionChanged.Unsubscribe(_connectionChanged);
  _connectionChanged = {};
  UIWindow::Close();
}

void UIWorkshopWindow::ConnectionChanged() {
  UIMapSavesPanel* panel = _savesPanel.Get();
  if (!panel) return;
  // The event's bool is ignored, so losing the connection and regaining it take the same path.
  panel->Hide();
  panel->Show();
}

void UIWorkshopWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIWorkshopWindow>();
}

ENGINE_REGISTER_COMPONENT(UIWorkshopWindow, "bonebox.UIWorkshopWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UIWorkshopWindow)

}  // namespace bonebox
