/*
 * Turns the SDK's separate reports into one outcome per request. Show stores the two actions and
 * sets _pending; the report handlers, the not-ready path and the timeout then all lead to
 * FinishOutcome, where the first to arrive decides and later ones find _pending cleared. Construct
 * must run before Show, since it supplies the unit, the SDK and the analytics service.
 */
#include "game/telemetry/ads/Rewarded.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "game/telemetry/ads/AdEventDelay.h"
#include "game/telemetry/analytics/AnalyticsEnums.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {
const std::string kType(NameOf(AdsType::rewarded));
}

void Rewarded::Construct(const std::string& rewardID, IAnalyticsService* analyticsService, AdsMediationSdk* sdk) {
  SetUp(sdk->RewardedEvents, rewardID, kType, analyticsService, sdk);
  FullScreenAdEvents& events = sdk->RewardedEvents;
  // The flag is set at once, while the success itself waits for the event delay, so a
  // DecideAfterGrace already under way also sees the reward.
  _reward = sdk->RewardReceived.Subscribe([this](const std::string& unit, const std::string&, int, const MediationAdInfo& info) {
    if (unit != _unitID) return;
    if (_pending) {
      _rewardReceived = true;
      StartSequence(AfterAdEventDelay([this, info] { FinishOutcome(true, info); }));
    }
    LoadRewardedAd();
  });
  // Hidden says nothing about the reward, so the decision is left to DecideAfterGrace, which takes
  // its own copy of the info.
  _hidden = events.Hidden.Subscribe([this](const std::string& unit, const MediationAdInfo& info) {
    if (unit != _unitID) return;
    LoadRewardedAd();
    if (_pending) StartSequence(DecideAfterGrace(info));
  });
  _displayFailed =
      events.DisplayFailed.Subscribe([this](const std::string& unit, const std::string&, const MediationAdInfo& info) {
        if (unit != _unitID) return;
        if (_pending) StartSequence(AfterAdEventDelay([this, info] { FinishOutcome(false, info); }));
        LoadRewardedAd();
      });
  engine::log::Info("[ADVERTISEMENTS] Rewarded ads init!");
  LoadRewardedAd();
}

bool Rewarded::Ready() const {
  AdsMediationSdk* sdk = _sdk.Get();
  return sdk && sdk->IsRewardedAdReady(_unitID);
}

// Does nothing while an ad is ready, so every handler may call it freely. Otherwise the old ad's
// record is cleared before the new load starts.
void Rewarded::LoadRewardedAd() {
  AdsMediationSdk* sdk = _sdk.Get();
  if (!sdk || Ready()) return;
  _loadedADinfo.reset();
  engine::log::Info("[ADVERTISEMENT] Start load REWARD ads ");
  sdk->LoadRewardedAd(_unitID);
}

void Rewarded::Show(std::function<void()> rewardAction, std::function<void()> failedAction) {
  const std::string placement = LoadedPlacement();
  const std::string network = LoadedNetwork();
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
  // Read once, so that the status sent to analytics and the branch taken below agree.
  const bool ready = Ready();
  _analyticsService->AdsTriggered(kType, placement,
                                  std::string(NameOf(ready ? AdsLoadedStatus::success : AdsLoadedStatus::fail)), true,
                                  network);
  if (ready) {
    // Started before the ad is shown, so the handle is already in place for FinishOutcome whatever
    // the SDK reports during the call.
    _outcomeTimeout = StartSequence(GiveUpOnOutcome(_loadedADinfo));
    _sdk->ShowRewardedAd(_unitID);
    return;
  }
  std::optional<MediationAdInfo> record = _loadedADinfo;
  StartSequence(AfterAdEventDelay([this, record] { FinishOutcome(false, record); }));
}

// Reads _rewardReceived after the wait, not before. A reward 0.3 s after hidden finishes the
// request through its own sequence at 0.3 s plus the event delay, ahead of this one at 0.5 s plus
// the delay, which then finds nothing pending.
engine::Sequence Rewarded::DecideAfterGrace(std::optional<MediationAdInfo> record) {
  co_await engine::WaitForSeconds(kAdEventDelaySeconds + kHiddenGraceSeconds);
  co_await engine::EndOfFrame{};
  FinishOutcome(_rewardReceived, record);
}

// Real time: the ad runs on the device's clock, whatever the game's time scale.
engine::Sequence Rewarded::GiveUpOnOutcome(std::optional<MediationAdInfo> record) {
  co_await engine::WaitForSecondsRealtime(kOutcomeTimeoutSeconds);
  // Cleared first, so that FinishOutcome does not stop the sequence it is being called from.
  _outcomeTimeout = {};
  if (!_pending) co_return;
  engine::log::Warning(fmt::format("[ADVERTISEMENT] The rewarded ad reported no outcome within {} s: the request fails",
                                   kOutcomeTimeoutSeconds));
  FinishOutcome(false, record);
}

void Rewarded::FinishOutcome(bool success, const std::optional<MediationAdInfo>& record) {
  if (!_pending) return;  // already decided by an earlier report, or given up on
  _pending = false;
  if (_outcomeTimeout) StopSequence(_outcomeTimeout);
  _outcomeTimeout = {};
  // The request is emptied before either action runs, so an action may call Show again without
  // being refused or having its new actions wiped.
  auto rewardAction = std::move(_cashedRewardAction);
  auto failedAction = std::move(_cashedFailedAction);
  _cashedRewardAction = nullptr;
  _cashedFailedAction = nullptr;
  if (success && rewardAction) rewardAction();
  if (!success && failedAction) failedAction();
  ReportEnded(success, record);
}

// Without a loaded record, a single space is sent as placement and network.
void Rewarded::ReportEnded(bool success, const std::optional<MediationAdInfo>& record) {
  _analyticsService->AdsComplete(kType, record ? record->Placement : " ",
                                 std::string(NameOf(success ? AdsEventType::watched : AdsEventType::canceled)), true,
                                 record ? record->NetworkName : " ");
}

// The reward subscription belongs to this class, so it is dropped here before the base class drops
// its own.
void Rewarded::Unsubscribe() {
  if (AdsMediationSdk* sdk = _sdk.Get()) sdk->RewardReceived.Unsubscribe(_reward);
  FullScreenAdUnit::Unsubscribe();
}

}  // namespace bonebox
