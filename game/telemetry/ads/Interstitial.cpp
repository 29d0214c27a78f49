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
  Unsubscribe();
  _interstitialID = interstitialID;
  _analyticsService = analyticsService;
  _sdk = sdk;
  FullScreenAdEvents& events = _sdk->InterstitialEvents;
  _loaded = events.Loaded.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _interstitialID) return;
    _loadedADinfo = info;
    _retryAttempt = 0;
  });
  _loadFailed = events.LoadFailed.Subscribe([this](const std::string& unit, const std::string&) {
    if (unit != _interstitialID) return;
    ++_retryAttempt;
    StartSequence(RetryLoad(AdRetryDelaySeconds(_retryAttempt)));
  });
  _displayed = events.Displayed.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _interstitialID) return;
    StartSequence(AfterAdEventDelay([this, info] {
      _analyticsService->AdsStarted(kType, info.Placement, std::string(NameOf(AdsEventType::start)), true, info.NetworkName);
      _analyticsService->SendAdImpressionEvent(info);
    }));
  });
  _clicked = events.Clicked.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _interstitialID) return;
    StartSequence(AfterAdEventDelay([this, info] {
      _analyticsService->AdsComplete(kType, info.Placement, std::string(NameOf(AdsEventType::clicked)), true, info.NetworkName);
    }));
  });
  _hidden = events.Hidden.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _interstitialID) return;
    LoadInterstitial();
    StartSequence(AfterAdEventDelay([this, info] {
      if (auto action = std::move(afterInterComplete)) action();
      _analyticsService->AdsComplete(kType, info.Placement, std::string(NameOf(AdsEventType::watched)), true, info.NetworkName);
      afterInterComplete = nullptr;
    }));
  });
  _displayFailed =
      events.DisplayFailed.Subscribe([this](const std::string& unit, const std::string&, const MediationAdInfo&) {
        if (unit != _interstitialID) return;
        afterInterComplete = nullptr;  // the action never runs
        LoadInterstitial();
      });
  LoadInterstitial();
  engine::log::Info("[ADVERTISEMENTS] Interstitial ads init!");
}

bool Interstitial::Ready() const { return _sdk && _sdk->IsInterstitialReady(_interstitialID); }

void Interstitial::LoadInterstitial() {
  if (!_sdk || Ready()) return;
  _loadedADinfo.reset();
  _sdk->LoadInterstitial(_interstitialID);
}

engine::Sequence Interstitial::RetryLoad(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  LoadInterstitial();
}

void Interstitial::Show(std::function<void()> action) {
  afterInterComplete = std::move(action);
  const std::string placement = _loadedADinfo ? _loadedADinfo->Placement : " ";
  const std::string network = _loadedADinfo ? _loadedADinfo->NetworkName : " ";
  const bool ready = Ready();
  _analyticsService->AdsTriggered(kType, placement,
                                  std::string(NameOf(ready ? AdsLoadedStatus::success : AdsLoadedStatus::fail)), true,
                                  network);
  // Without an ad nothing is shown; the action stays until the next Show replaces it.
  if (ready) _sdk->ShowInterstitial(_interstitialID);
}

void Interstitial::Unsubscribe() {
  AdsMediationSdk* sdk = _sdk.Get();
  if (!sdk) return;
  FullScreenAdEvents& events = sdk->InterstitialEvents;
  events.Loaded.Unsubscribe(_loaded);
  events.LoadFailed.Unsubscribe(_loadFailed);
  events.Displayed.Unsubscribe(_displayed);
  events.Clicked.Unsubscribe(_clicked);
  events.Hidden.Unsubscribe(_hidden);
  events.DisplayFailed.Unsubscribe(_displayFailed);
}

void Interstitial::OnDestroy() {
  Unsubscribe();
  _sdk = nullptr;
}

}  // namespace bonebox
