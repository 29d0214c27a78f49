#pragma once
// The advertising service bound when ads are switched off: always initialised, never an
// interstitial, timers that read 1, and every rewarded request granted at once, inside the call.
// It gives rewards away, so it is a choice of the shipped content (the composition root's switch)
// in a developer build, never of the player, and never bound in a release build.
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

class DummyAdvertisingService final : public IAdvertisingService {
 public:
  bool IsInitialized() const override { return true; }
  bool AdsDisabled() const override { return false; }
  int AdsDisabledTimer() const override { return 1; }
  int InterstitialTimer() const override { return 1; }
  bool ReadyToShowInter() const override { return false; }
  void ShowRewardAds(std::function<void()> afterReward, std::function<void()>) override {
    if (afterReward) afterReward();
  }
  void ShowInterstitialAds(std::function<void()>) override {}
  void ShowBannerAds() override {}
  void HideBannerAds() override {}
  void DisableAds(bool) override {}
  void DropInterCooldown() override {}
  void DropDisableAdsCooldown() override {}
};

}  // namespace bonebox
