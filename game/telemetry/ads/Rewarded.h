#pragma once
// The rewarded ad unit. It loads when constructed, reloads after every use, retries failed loads
// with a growing delay, reports each step to analytics and runs exactly one of the caller's two
// actions.
//
// The outcome is decided once per Show. A "reward received" report is remembered; a "hidden"
// report decides by that memory only after a short grace period, since networks may deliver the
// reward after the ad closed. A second Show while one is pending is refused: its own failure
// action runs after the event delay and the pending actions are left alone.
//
// An ad that is shown and never reports an outcome would hold the unit for the rest of the run:
// after kOutcomeTimeoutSeconds of real time the request fails (its failure action runs once) and
// the unit takes requests again; an outcome reported after that is ignored.
#include <functional>
#include <optional>
#include <string>

#include "game/telemetry/ads/FullScreenAdUnit.h"

namespace bonebox {

class IAnalyticsService;

class Rewarded : public FullScreenAdUnit {
 public:
  // How long a hidden ad waits for a late reward report, in game seconds, after the event delay.
  static constexpr float kHiddenGraceSeconds = 0.5f;
  // Longer than any rewarded ad runs, end card included.
  static constexpr float kOutcomeTimeoutSeconds = 90.0f;

  void Construct(const std::string& rewardID, IAnalyticsService* analyticsService, AdsMediationSdk* sdk);

  bool Ready() const;
  void LoadRewardedAd();
  void Show(std::function<void()> rewardAction, std::function<void()> failedAction);
  bool IsPending() const { return _pending; }

 protected:
  void Load() override { LoadRewardedAd(); }
  void Unsubscribe() override;

 private:
  engine::Sequence DecideAfterGrace(std::optional<MediationAdInfo> record);
  engine::Sequence GiveUpOnOutcome(std::optional<MediationAdInfo> record);
  // Runs the cached action of the outcome, reports it and clears the request; once per Show.
  void FinishOutcome(bool success, const std::optional<MediationAdInfo>& record);
  void ReportEnded(bool success, const std::optional<MediationAdInfo>& record);

  std::function<void()> _cashedRewardAction;
  std::function<void()> _cashedFailedAction;
  bool _pending = false;
  bool _rewardReceived = false;
  engine::SequenceHandle _outcomeTimeout;

  engine::SubscriptionToken _reward;
};

}  // namespace bonebox
