#pragma once
// The interstitial ad unit: loads as soon as it is constructed, reloads after every use, retries
// failed loads with a growing delay, reports each step to analytics and runs the caller's action
// after the ad closes (never when nothing was shown or the display failed).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/telemetry/ads/AdsMediationSdk.h"

namespace bonebox {

class IAnalyticsService;

class Interstitial : public engine::Component {
 public:
  void Construct(const std::string& interstitialID, IAnalyticsService* analyticsService, AdsMediationSdk* sdk);

  bool Ready() const;
  void LoadInterstitial();
  void Show(std::function<void()> action);
  int retryAttempt() const { return _retryAttempt; }

  void OnDestroy() override;

 private:
  void Unsubscribe();
  engine::Sequence RetryLoad(float seconds);

  std::string _interstitialID;
  int _retryAttempt = 0;
  IAnalyticsService* _analyticsService = nullptr;
  std::optional<MediationAdInfo> _loadedADinfo;
  std::function<void()> afterInterComplete;

  engine::Handle<AdsMediationSdk> _sdk;
  engine::SubscriptionToken _loaded, _loadFailed, _displayed, _clicked, _hidden, _displayFailed;
};

}  // namespace bonebox
