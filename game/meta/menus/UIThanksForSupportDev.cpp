/*
 * Opens the thank-you window and reports the support to analytics, once for each opening.
 */
#include "game/meta/menus/UIThanksForSupportDev.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

engine::Task<void> UIThanksForSupportDev::Open(const WindowParameters& parameters) {
  // This test comes before the report, so a repeated Open on an open window is not counted again.
  if (IsOpen()) return engine::Task<void>::Completed();
  if (_analyticsService) _analyticsService->SendDevSupported();
  return UIWindow::Open(parameters);
}

void UIThanksForSupportDev::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIThanksForSupportDev>();
}

ENGINE_REGISTER_COMPONENT(UIThanksForSupportDev, "bonebox.UIThanksForSupportDev")

}  // namespace bonebox
