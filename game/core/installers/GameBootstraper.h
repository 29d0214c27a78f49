#pragma once
// On the first scene: once the ads SDK is ready (at once with the do-nothing advertising
// service), opens the loading window, waits 2 seconds of game time, loads the main-menu location
// and sends the game-start event. An SDK that has not reported ready after kAdsReadyTimeoutSeconds
// of real time no longer holds the game back: start-up goes on without ads (logged, and announced
// so that analytics start as they would with the SDK), and the ads service still builds its units
// should the SDK report later.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"

namespace bonebox {

class LocationsService;
class IUIService;
class IAnalyticsService;
class IAdvertisingService;

class GameBootstraper : public engine::Component {
 public:
  static constexpr float kStartDelaySeconds = 2.0f;
  static constexpr float kAdsReadyTimeoutSeconds = 10.0f;

  void Construct(LocationsService* locationsService, IUIService* uiService, IAnalyticsService* analyticsService,
                 IAdvertisingService* advertisingService);
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence Starting();
  engine::Sequence GiveUpWaitingForAds();
  // Runs Starting once, whichever of the ready report and the time-out comes first.
  void BeginStarting();
  void Unsubscribe();

  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  engine::SubscriptionToken _adsInitialized;
  engine::SequenceHandle _starting;
  engine::SequenceHandle _adsTimeout;
  bool _started = false;
};

}  // namespace bonebox
