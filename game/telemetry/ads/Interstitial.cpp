/*
 * Runs the load, show and reload cycle of one interstitial and holds a single pending action
 * between Show and the ad's end. Closing the ad runs that action and reports it as watched, while
 * a failed display discards it. Both outcomes request the next ad at once, and failed loads come
 * back through the base class's retry.
 */
#include "game/telemetry/ads/Interstitial.h"

#include "engine/platform/Log.h"
#include "game/telemetry/ads/AdEventDelay.h"
#include "game/telemetry/analytics/AnalyticsEnums.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {
const std::string kType(NameOf(AdsType::interstitial));
}

void Interstitial::Construct(const std::string& interstitialID, IAnalyticsService* analyticsService,
                             AdsMediationSdk* sdk) {
  // Goes first because it releases the previous _hidden and _displayFailed tokens, which the
  // assignments below overwrite.
  SetUp(sdk->InterstitialEvents, interstitialID, kType, analyticsService, sdk);
  FullScreenAdEvents& events = sdk->InterstitialEvents;
  _hidden = events.Hidden.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _unitID) return;
    // Reloading may clear _loadedADinfo, so the delayed report below uses its own copy of the
    // closed ad's info.
    LoadInterstitial();
    StartSequence(AfterAdEventDelay([this, info] {
      if (auto action = std::move(afterInterComplete)) action();
      _analyticsService->AdsComplete(kType, info.Placement, std::string(NameOf(AdsEventType::watched)), true, info.NetworkName);
      afterInterComplete = nullptr;
    }));
  });
  _displayFailed =
      events.DisplayFailed.Subscribe([this](const std::string& unit, const std::string&, const MediationAdInfo&) {
        if (unit != _unitID) return;
        afterInterComplete = nullptr;  // the action never runs
        LoadInterstitial();
      });
  LoadInterstitial();
  engine::log::Info("[ADVERTISEMENTS] Interstitial ads init!");
}

bool Interstitial::Ready() const { return _sdk && _sdk->IsInterstitialReady(_unitID); }

void Interstitial::LoadInterstitial() {
  // Returning while an ad is ready also keeps _loadedADinfo, which still describes that ad.
  if (!_sdk || Ready()) return;
  _loadedADinfo.reset();
  _sdk->LoadInterstitial(_unitID);
}

void Interstitial::Show(std::function<void()> action) {
  afterInterComplete = std::move(action);
  const std::string placement = LoadedPlacement();
  const std::string network = LoadedNetwork();
  // Read once, so the status sent to analytics matches the decision to show below.
  const bool ready = Ready();
  _analyticsService->AdsTriggered(kType, placement,
                                  std::string(NameOf(ready ? AdsLoadedStatus::success : AdsLoadedStatus::fail)), true,
                                  network);
  // Without an ad nothing is shown; the action stays until the next Show replaces it.
  if (ready) _sdk->ShowInterstitial(_unitID);
}

}  // namespace bonebox
