/*
 * Shows the remaining ad-free time and follows the advertising service from Open to Close. The two
 * must stay paired, since the handler captures the window itself.
 */
#include "game/meta/ads/UIAdsDisabledWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/meta/ads/AdTimeText.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

void UIAdsDisabledWindow::Construct(IUIService* uiService, IAdvertisingService* advertisingService) {
  _uiService = uiService;
  _advertisingService = advertisingService;
}

engine::Task<void> UIAdsDisabledWindow::Open(const WindowParameters&) {
  // A second Open would subscribe again and overwrite the token, leaving the first handler with no
  // way to be removed.
  if (IsOpen()) co_return;
  if (_advertisingService) {
    // Written before the first report arrives, so the window does not open with old text.
    ShowTime(_advertisingService->AdsDisabledTimer());
    _timerChanged = _advertisingService->EnableAdsTimerCounterChanged.Subscribe([this](int left) { ShowTime(left); });
  }
  // The base always gets an empty list, whatever the caller passed.
  const WindowParameters noParameters;
  co_await UIWindow::Open(noParameters);
}

void UIAdsDisabledWindow::Close() {
  if (_advertisingService) _advertisingService->EnableAdsTimerCounterChanged.Unsubscribe(_timerChanged);
  _timerChanged = {};
  UIWindow::Close();
}

void UIAdsDisabledWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIAdsDisabledWindow>();
}

void UIAdsDisabledWindow::ShowTime(int seconds) {
  // Uses the plain format, so the end of the period reads "0:0" here and not "RDY".
  if (engine::Text* timer = _timer.Get()) timer->SetText(AdTimeText(seconds));
}

ENGINE_REGISTER_COMPONENT(UIAdsDisabledWindow, "bonebox.UIAdsDisabledWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UIAdsDisabledWindow)

}  // namespace bonebox
