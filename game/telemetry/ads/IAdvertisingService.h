#pragma once
// How the game asks for ads. A rewarded request runs exactly one of its two actions, later (the
// failure action when no ad can be shown); an interstitial request's follow-up runs after the ad
// closes and is dropped when none is shown. Actions are held until the outcome, often after the
// window that passed them is gone, so they must stay valid on their own.
#include <functional>

#include "engine/core/Event.h"

namespace bonebox {

class IAdvertisingService {
 public:
  virtual ~IAdvertisingService() = default;

  // Seconds left, announced at every step.
  engine::Event<int> InterstitialTimerCounterChanged;
  engine::Event<int> EnableAdsTimerCounterChanged;

  virtual bool IsInitialized() const = 0;
  virtual bool AdsDisabled() const = 0;
  virtual int AdsDisabledTimer() const = 0;
  virtual int InterstitialTimer() const = 0;
  virtual bool ReadyToShowInter() const = 0;
  virtual void ShowRewardAds(std::function<void()> afterRewardAction, std::function<void()> afterFailedAction) = 0;
  virtual void ShowInterstitialAds(std::function<void()> afterInterstitialAction) = 0;
  virtual void ShowBannerAds() = 0;
  virtual void HideBannerAds() = 0;
  virtual void DisableAds(bool forever) = 0;
  virtual void DropInterCooldown() = 0;
  virtual void DropDisableAdsCooldown() = 0;
};

}  // namespace bonebox
