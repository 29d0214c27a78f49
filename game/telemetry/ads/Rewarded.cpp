#include "game/telemetry/ads/Rewarded.h"

#include "engine/platform/Log.h"
#include "game/telemetry/ads/AdEventDelay.h"
#include "game/telemetry/analytics/AnalyticsEnums.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {
const std::string kType(NameOf(AdsType::rewarded));
}

void Rewarded::Construct(const std::string& rewardID, IAnalyticsService* analyticsService, AdsMediationSdk* sdk) {
  Unsubscribe();
  _rewardID = rewardID;
  _analyticsService = analyticsService;
  _sdk = sdk;
  FullScreenAdEvents& events = sdk->RewardedEvents;
  _loaded = events.Loaded.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _rewardID) return;
    _loadedADinfo = info;
    _retryAttempt = 0;
  });
  _loadFailed = events.LoadFailed.Subscribe([this](const std::string& unit, const std::string&) {
    if (unit != _rewardID) return;
    ++_retryAttempt;
    StartSequence(RetryLoad(AdRetryDelaySeconds(_retryAttempt)));
  });
  _displayed = events.Displayed.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _rewardID) return;
    StartSequence(AfterAdEventDelay([this, info] {
      _analyticsService->AdsStarted(kType, info.Placement, std::string(NameOf(AdsEventType::start)), true, info.NetworkName);
      _analyticsService->SendAdImpressionEvent(info);
    }));
  });
  _clicked = events.Clicked.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _rewardID) return;
    StartSequence(AfterAdEventDelay([this, info] {
      _analyticsService->AdsComplete(kType, info.Placement, std::string(NameOf(AdsEventType::clicked)), true, info.NetworkName);
    }));
  });
  _reward = sdk->RewardReceived.Subscribe([this](const std::string& unit, const std::string&, int, const MediationAdInfo& info) {
    if (unit != _rewardID) return;
    if (_pending) {
      _rewardReceived = true;
      StartSequence(AfterAdEventDelay([this, info] { FinishOutcome(true, info); }));
    }
    LoadRewardedAd();
  });
  _hidden = events.Hidden.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _rewardID) return;
    LoadRewardedAd();
    if (_pending) StartSequence(DecideAfterGrace(info));
  });
  _displayFailed =
      events.DisplayFailed.Subscribe([this](const std::string& unit, const std::string&, const MediationAdInfo& info) {
        if (unit != _rewardID) return;
        if (_pending) StartSequence(AfterAdEventDelay([this, info] { FinishOutcome(false, info); }));
        LoadRewardedAd();
      });
  engine::log::Info("[ADVERTISEMENTS] Rewarded ads init!");
  LoadRewardedAd();
}

bool Rewarded::Ready() const {
  AdsMediationSdk* sdk = _sdk.Get();
  return sdk && sdk->IsRewardedAdReady(_rewardID);
}

void Rewarded::LoadRewardedAd() {
  AdsMediationSdk* sdk = _sdk.Get();
  if (!sdk || Ready()) return;
  _loadedADinfo.reset();
  engine::log::Info("[ADVERTISEMENT] Start load REWARD ads ");
  sdk->LoadRewardedAd(_rewardID);
}

engine::Sequence Rewarded::RetryLoad(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  LoadRewardedAd();
}

void Rewarded::Show(std::function<void()> rewardAction, std::function<void()> failedAction) {
  const std::string placement = _loadedADinfo ? _loadedADinfo->Placement : " ";
  const std::string network = _loadedADinfo ? _loadedADinfo->NetworkName : " ";
  if (_pending) {
    engine::log::Warning("[ADVERTISEMENT] A rewarded ad is already under way: this request fails");
    StartSequence(AfterAdEventDelay([failedAction = std::move(failedAction)] {
      if (failedAction) failedAction();
    }));
    return;
  }
  _pending = true;
  _rewardReceived = false;
  _cashedRewardAction = std::move(rewardAction);
  _cashedFailedAction = std::move(failedAction);
  const bool ready = Ready();
  _analyticsService->AdsTriggered(kType, placement,
                                  std::string(NameOf(ready ? AdsLoadedStatus::success : AdsLoadedStatus::fail)), true,
                                  network);
  if (ready) {
    _sdk->ShowRewardedAd(_rewardID);
    return;
  }
  std::optional<MediationAdInfo> record = _loadedADinfo;
  StartSequence(AfterAdEventDelay([this, record] { FinishOutcome(false, record); }));
}

engine::Sequence Rewarded::DecideAfterGrace(std::optional<MediationAdInfo> record) {
  co_await engine::WaitForSeconds(kAdEventDelaySeconds + kHiddenGraceSeconds);
  co_await engine::EndOfFrame{};
  FinishOutcome(_rewardReceived, record);
}

void Rewarded::FinishOutcome(bool success, const std::optional<MediationAdInfo>& record) {
  if (!_pending) return;  // already decided by an earlier report
  _pending = false;
  auto rewardAction = std::move(_cashedRewardAction);
  auto failedAction = std::move(_cashedFailedAction);
  _cashedRewardAction = nullptr;
  _cashedFailedAction = nullptr;
  if (success && rewardAction) rewardAction();
  if (!success && failedAction) failedAction();
  ReportEnded(success, record);
}

void Rewarded::ReportEnded(bool success, const std::optional<MediationAdInfo>& record) {
  _analyticsService->AdsComplete(kType, record ? record->Placement : " ",
                                 std::string(NameOf(success ? AdsEventType::watched : AdsEventType::canceled)), true,
                                 record ? record->NetworkName : " ");
}

void Rewarded::Unsubscribe() {
  AdsMediationSdk* sdk = _sdk.Get();
  if (!sdk) return;
  FullScreenAdEvents& events = sdk->RewardedEvents;
  events.Loaded.Unsubscribe(_loaded);
  events.LoadFailed.Unsubscribe(_loadFailed);
  events.Displayed.Unsubscribe(_displayed);
  events.Clicked.Unsubscribe(_clicked);
  events.Hidden.Unsubscribe(_hidden);
  events.DisplayFailed.Unsubscribe(_displayFailed);
  sdk->RewardReceived.Unsubscribe(_reward);
}

void Rewarded::OnDestroy() {
  Unsubscribe();
  _sdk = nullptr;
}

}  // namespace bonebox
