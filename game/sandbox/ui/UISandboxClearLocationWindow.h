#pragma once
// Asks whether the location is to be cleared. Confirming shows a rewarded ad; when it ends,
// watched or not, every removable entity goes (LocationsService.ClearLocation), the window
// closes and the cleanliness task advances. Only a watched ad is reported as the reward
// "CleanMap": a failed one is no reward. The close button only closes the window.
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAdvertisingService;
class IAnalyticsService;
class IGameplayTasksService;
class IUIService;
class LocationsService;

class UISandboxClearLocationWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IGameplayTasksService* gameplayTasksService, LocationsService* locationsService,
                 IAdvertisingService* advertisingService, IAnalyticsService* analyticsService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void OnClearLocationButtonClicked(UIButton* uiButton);
  // The clear once the ad has ended; `adWatched` tells whether the reward is reported.
  void Clear(bool adWatched);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_clearLocationButton", &UISandboxClearLocationWindow::_clearLocationButton);
    f.Field("_clearLocationSource", &UISandboxClearLocationWindow::_clearLocationSource);
  }

 private:
  engine::Handle<UIButton> _clearLocationButton;
  engine::Handle<engine::AudioSource> _clearLocationSource;
  IUIService* _uiService = nullptr;
  IGameplayTasksService* _gameplayTasksService = nullptr;
  LocationsService* _locationsService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
