#pragma once
// What the interstitial and rewarded units share: one unit id on one of the SDK's full-screen
// event sets, remembering the loaded ad, retrying failed loads with a growing delay, and reporting
// displays and clicks to analytics. Each unit adds its own hidden, failure and reward handling.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/telemetry/ads/AdsMediationSdk.h"

namespace bonebox {

class IAnalyticsService;

class FullScreenAdUnit : public engine::Component {
 public:
  int retryAttempt() const { return _retryAttempt; }
  void OnDestroy() override;

 protected:
  // Loads the unit's next ad (a no-op while one is ready).
  virtual void Load() = 0;
  // Drops every subscription of a previous set-up, then takes the unit's id and services and
  // subscribes to the shared events of `events`.
  void SetUp(FullScreenAdEvents& events, const std::string& unitID, const std::string& adType,
             IAnalyticsService* analyticsService, AdsMediationSdk* sdk);
  // Unsubscribes from the shared events; units with more subscriptions extend it.
  virtual void Unsubscribe();
  // The loaded ad's placement and network, or " " when none is known (as analytics expects).
  std::string LoadedPlacement() const { return _loadedADinfo ? _loadedADinfo->Placement : " "; }
  std::string LoadedNetwork() const { return _loadedADinfo ? _loadedADinfo->NetworkName : " "; }

  std::string _unitID;
  std::string _adType;
  int _retryAttempt = 0;
  IAnalyticsService* _analyticsService = nullptr;
  std::optional<MediationAdInfo> _loadedADinfo;
  engine::Handle<AdsMediationSdk> _sdk;
  FullScreenAdEvents* _events = nullptr;
  engine::SubscriptionToken _hidden, _displayFailed;

 private:
  engine::Sequence RetryLoad(float seconds);
  engine::SubscriptionToken _loaded, _loadFailed, _displayed, _clicked;
};

}  // namespace bonebox
