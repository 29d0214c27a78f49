/*
 * Subscribes to the banner's click on enable and forwards each click to the analytics service and
 * the log until disabled.
 */
#include "game/meta/sceneanalytics/MainMenuWindowAnalytics.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/meta/menus/UIVotingBanner.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void MainMenuWindowAnalytics::OnEnable() {
  if (UIVotingBanner* banner = _votingBanner.Get())
    _bannerClicked = banner->BannerClicked.Subscribe([this] { BannerClicked(); });
}

void MainMenuWindowAnalytics::OnDisable() {
  // The token is used here before it is cleared below; the lambda holds a bare this and must not
  // outlast the component.
  if (UIVotingBanner* banner = _votingBanner.Get()) banner->BannerClicked.Unsubscribe(_bannerClicked);
  _bannerClicked = {};
}

void MainMenuWindowAnalytics::BannerClicked() {
  if (_analyticsService) _analyticsService->SendVotingBannerClickedEvent();
  engine::log::Info("VotingBanner clicked!");
}

ENGINE_REGISTER_COMPONENT(MainMenuWindowAnalytics, "bonebox.MainMenuWindowAnalytics")

}  // namespace bonebox
