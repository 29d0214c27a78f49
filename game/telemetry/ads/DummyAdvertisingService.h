#pragma once
// The advertising service bound when ads are switched off: always initialised, never an
// interstitial, and every rewarded request granted at once. It gives rewards away, so it is a
// choice of the shipped content (the composition root's switch), never of the player.
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

class DummyAdvertisingService final : public IAdvertisingService {
 public:
  bool IsInitialized() const override { return true; }
  void ShowInterstitialAds(std::function<void()>) override {}
  void ShowRewardAds(std::function<void()> afterReward, std::function<void()>) override {
    if (afterReward) afterReward();
  }
  void DropInterCooldown() override {}
  void DropDisableAdsCooldown() override {}
};

}  // namespace bonebox
