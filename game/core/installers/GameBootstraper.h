#pragma once
// On the first scene: once the ads SDK is ready (at once with the do-nothing advertising
// service), opens the loading window, waits 2 seconds of game time, loads the main-menu location
// and sends the game-start event.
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

  void Construct(LocationsService* locationsService, IUIService* uiService, IAnalyticsService* analyticsService,
                 IAdvertisingService* advertisingService);
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence Starting();
  void Unsubscribe();

  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  engine::SubscriptionToken _adsInitialized;
  engine::SequenceHandle _starting;
};

}  // namespace bonebox
