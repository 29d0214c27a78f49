/*
 * Offers an ad-free period in return for a rewarded ad, with the button for keeping ads held back
 * for a while. Open prepares the buttons and the delay, and either answer raises AdsViewed and
 * then closes the window through the UI service. The ad's outcome is handled by static functions
 * that receive the services as arguments, because the window may no longer exist by then.
 */
#include "game/meta/ads/UIDisableAdsWindow.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/meta/ads/UIAdsDisabledWindow.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

void SetButtonShown(const engine::Handle<UIButton>& button, bool shown) {
  if (UIButton* target = button.Get()) target->gameObject().SetActive(shown);
}

}  // namespace

void UIDisableAdsWindow::Construct(IUIService* uiService, IAdvertisingService* iAdvertisingService,
                                   IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _iAdvertisingService = iAdvertisingService;
  _analyticsService = analyticsService;
}

engine::Task<void> UIDisableAdsWindow::Open(const WindowParameters& parameters) {
  if (IsOpen()) co_return;
  // The pointer form of any_cast gives null instead of throwing when the first parameter is not a
  // bool. No parameters, or one of another type, therefore count as no interstitial.
  const bool* interAfterClose = parameters.empty() ? nullptr : std::any_cast<bool>(&parameters.front());
  engine::log::Info(fmt::format("[ADVERTISEMENT] Disable ads window opened with {} parameters, interstitial after keeping ads: {}",
                                parameters.size(), interAfterClose && *interAfterClose));
  // The flag is only ever raised here, so passing false does not clear one that is already set.
  if (interAfterClose && *interAfterClose) showInterAfterClose = true;
  // Hidden before the base opens the window, so the button is not visible at first and then taken
  // away.
  SetButtonShown(KeepAds, false);
  _keepAdsDelay = StartSequence(ShowKeepAdsLater());
  _buttons.Bind(DisableAds, [this] { DisableAdsClicked(); });
  _buttons.Bind(KeepAds, [this] { KeepAdsClicked(); });
  const WindowParameters noParameters;
  co_await UIWindow::Open(noParameters);
}

// Game time: a slowed game stretches the wait, as every short delay of the menus does.
engine::Sequence UIDisableAdsWindow::ShowKeepAdsLater() {
  co_await engine::WaitForSeconds(kKeepAdsDelaySeconds);
  // The sequence is about to end by itself, so the handle is cleared to keep Close from stopping
  // it.
  _keepAdsDelay = {};
  SetButtonShown(KeepAds, true);
}

void UIDisableAdsWindow::Close() {
  _buttons.UnbindAll();
  // Closing within the delay must stop the sequence, which would otherwise go on to use the
  // KeepAds handle of a closed window.
  if (_keepAdsDelay) StopSequence(_keepAdsDelay);
  _keepAdsDelay = {};
  UIWindow::Close();
}

// Closing the window counts as keeping ads, so listeners still get their answer and the
// interstitial can follow.
void UIDisableAdsWindow::CloseWindowButtonClicked(UIButton*) { KeepAdsClicked(); }

void UIDisableAdsWindow::KeepAdsClicked() {
  // Raised while the window still exists, so listeners can unsubscribe from it in their handlers.
  AdsViewed.Raise(false);
  const bool interAfterClose = showInterAfterClose;
  IAdvertisingService* ads = _iAdvertisingService;
  // Closing destroys this window: nothing of it is touched afterwards.
  if (_uiService) _uiService->CloseWindow<UIDisableAdsWindow>();
  if (interAfterClose && ads) ads->ShowInterstitialAds(nullptr);
}

void UIDisableAdsWindow::DisableAdsClicked() {
  // The callbacks capture these local copies and not this, since the window is closed below and
  // the ad may finish later.
  IUIService* ui = _uiService;
  IAdvertisingService* ads = _iAdvertisingService;
  IAnalyticsService* analytics = _analyticsService;
  if (ads)
    ads->ShowRewardAds([ui, ads, analytics] { ApplyDisableAds(ui, ads, analytics); }, [ui] { RejectDisableAds(ui); });
  AdsViewed.Raise(true);
  if (ui) ui->CloseWindow<UIDisableAdsWindow>();
}

void UIDisableAdsWindow::ApplyDisableAds(IUIService* ui, IAdvertisingService* ads, IAnalyticsService* analytics) {
  if (analytics) analytics->SendAdsDisabled();
  // ads needs no check: the callback that leads here is only created when it is not null.
  ads->DisableAds(false);
  if (ui) {
    ui->OpenWindow<UIAdsDisabledWindow>();
    ui->CloseWindow<UIDisableAdsWindow>();
  }
  if (analytics) analytics->RewardWatched("DisableAds");
}

void UIDisableAdsWindow::RejectDisableAds(IUIService* ui) {
  if (!ui) return;
  ui->OpenWindow<UIFailedToLoadAdsWindow>();
  ui->CloseWindow<UIDisableAdsWindow>();
}

ENGINE_REGISTER_COMPONENT(UIDisableAdsWindow, "bonebox.UIDisableAdsWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UIDisableAdsWindow)

}  // namespace bonebox
