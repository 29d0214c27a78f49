#pragma once
// The interstitial ad unit: loads as soon as it is constructed, reloads after every use, retries
// failed loads with a growing delay, reports each step to analytics and runs the caller's action
// after the ad closes (never when nothing was shown or the display failed).
#include <functional>
#include <optional>
#include <string>

#include "game/telemetry/ads/FullScreenAdUnit.h"

namespace bonebox {

class IAnalyticsService;

class Interstitial : public FullScreenAdUnit {
 public:
  void Construct(const std::string& interstitialID, IAnalyticsService* analyticsService, AdsMediationSdk* sdk);

  bool Ready() const;
  void LoadInterstitial();
  void Show(std::function<void()> action);

 protected:
  void Load() override { LoadInterstitial(); }

 private:
  std::function<void()> afterInterComplete;
};

}  // namespace bonebox
