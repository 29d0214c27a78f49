#pragma once
// Interstitial and rewarded ads. A rewarded request runs exactly one of its two actions; an
// interstitial request's follow-up runs after the ad closes and is dropped when none is shown.
#include <functional>

namespace bonebox {

class IAdvertisingService {
 public:
  virtual ~IAdvertisingService() = default;

  virtual bool IsInitialized() const = 0;
  virtual void ShowInterstitialAds(std::function<void()> after) = 0;
  virtual void ShowRewardAds(std::function<void()> afterReward, std::function<void()> afterFailed) = 0;
  virtual void DropInterCooldown() = 0;
  virtual void DropDisableAdsCooldown() = 0;
};

}  // namespace bonebox
