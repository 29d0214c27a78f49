/*
 * Listens to two buttons between enable and disable, and turns each press into one analytics event
 * and one log line. The tokens kept at subscribing are what disabling hands back to the buttons.
 */
#include "game/meta/sceneanalytics/DisableAdsWindowAnalytics.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void DisableAdsWindowAnalytics::OnEnable() {
  if (UIButton* button = _disableAdsButton.Get())
    _disableAdsClicked = button->ButtonClicked.Subscribe([this](UIButton*) { DisableAdsClicked(); });
  if (UIButton* button = _keepAdsButton.Get())
    _keepAdsClicked = button->ButtonClicked.Subscribe([this](UIButton*) { KeepAdsClicked(); });
}

// The subscribed lambdas hold a bare this, so they must be off the buttons before the component
// goes. A button that is already gone is skipped, and both tokens are cleared so that the next
// enable starts afresh.
void DisableAdsWindowAnalytics::OnDisable() {
  if (UIButton* button = _disableAdsButton.Get()) button->ButtonClicked.Unsubscribe(_disableAdsClicked);
  if (UIButton* button = _keepAdsButton.Get()) button->ButtonClicked.Unsubscribe(_keepAdsClicked);
  _disableAdsClicked = {};
  _keepAdsClicked = {};
}

void DisableAdsWindowAnalytics::DisableAdsClicked() {
  if (_analyticsService) _analyticsService->SendDisableAdsWindowButtonClickedEvent(DisableAdsWindowEvent::DisableAds);
  engine::log::Info("Disable Ads button event!");
}

void DisableAdsWindowAnalytics::KeepAdsClicked() {
  if (_analyticsService) _analyticsService->SendDisableAdsWindowButtonClickedEvent(DisableAdsWindowEvent::KeepAds);
  engine::log::Info("Keep Ads button event!");
}

ENGINE_REGISTER_COMPONENT(DisableAdsWindowAnalytics, "bonebox.DisableAdsWindowAnalytics")

}  // namespace bonebox
