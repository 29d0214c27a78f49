/*
 * Ties one ad unit to an SDK event set that other units may share, so each handler first compares
 * the unit id. A load stores the ad's info and clears the failure count; a failure schedules
 * another Load through RetryLoad. Displays and clicks reach analytics through AfterAdEventDelay.
 */
#include "game/telemetry/ads/FullScreenAdUnit.h"

#include "game/telemetry/ads/AdEventDelay.h"
#include "game/telemetry/analytics/AnalyticsEnums.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void FullScreenAdUnit::SetUp(FullScreenAdEvents& events, const std::string& unitID, const std::string& adType,
                             IAnalyticsService* analyticsService, AdsMediationSdk* sdk) {
  // Must come before the fields change: it needs the previous _sdk and _events to release the old
  // tokens.
  Unsubscribe();
  _unitID = unitID;
  _adType = adType;
  _analyticsService = analyticsService;
  _sdk = sdk;
  _events = &events;
  _loaded = events.Loaded.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _unitID) return;
    _loadedADinfo = info;
    _retryAttempt = 0;
  });
  _loadFailed = events.LoadFailed.Subscribe([this](const std::string& unit, const std::string&) {
    if (unit != _unitID) return;
    // Counted before the delay is computed, so the first failure passes 1, the second 2, and a
    // successful load starts again from 1.
    ++_retryAttempt;
    StartSequence(RetryLoad(AdRetryDelaySeconds(_retryAttempt)));
  });
  _displayed = events.Displayed.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _unitID) return;
    // info is captured by value because the event's reference need not outlive the delay.
    StartSequence(AfterAdEventDelay([this, info] {
      _analyticsService->AdsStarted(_adType, info.Placement, std::string(NameOf(AdsEventType::start)), true,
                                    info.NetworkName);
      _analyticsService->SendAdImpressionEvent(info);
    }));
  });
  _clicked = events.Clicked.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _unitID) return;
    StartSequence(AfterAdEventDelay([this, info] {
      _analyticsService->AdsComplete(_adType, info.Placement, std::string(NameOf(AdsEventType::clicked)), true,
                                     info.NetworkName);
    }));
  });
}

engine::Sequence FullScreenAdUnit::RetryLoad(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  Load();
}

void FullScreenAdUnit::Unsubscribe() {
  // The events belong to the SDK: only touch them while it lives.
  if (!_sdk || !_events) return;
  _events->Loaded.Unsubscribe(_loaded);
  _events->LoadFailed.Unsubscribe(_loadFailed);
  _events->Displayed.Unsubscribe(_displayed);
  _events->Clicked.Unsubscribe(_clicked);
  // Subclasses fill _hidden and _displayFailed, but both are released here.
  _events->Hidden.Unsubscribe(_hidden);
  _events->DisplayFailed.Unsubscribe(_displayFailed);
}

void FullScreenAdUnit::OnDestroy() {
  Unsubscribe();
  // With the handle cleared, a further Unsubscribe returns at its first check.
  _sdk = nullptr;
}

}  // namespace bonebox
