#pragma once
// Confirms leaving the location: the exit button writes the location's automatic save, closes
// every window, waits for the loading window to open and loads the main menu (which asks for an
// interstitial once it is there). The close button only closes this window; the player stays.
//
// While a chosen save still waits for its restore (its rewarded ad failed, say), the location on
// screen is not that save: writing it would replace the automatic save with an empty location,
// so the exit then leaves without saving and says so in the log. A scene without the registry of
// its entities (none is a location) leaves without saving too.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAnalyticsService;
class IGameplayTasksService;
class IPersistanceDataService;
class IUIService;
class LocationsService;
class RuntimeLocationData;

class UIExitToMainMenuWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, LocationsService* locationsService,
                 IPersistanceDataService* persistanceDataService, engine::Optional<RuntimeLocationData> runtimeLocationData,
                 IGameplayTasksService* gameplayTasksService, IAnalyticsService* analyticsService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void SaveAndExitButtonClicked(UIButton* uiButton);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_saveAndExitButton", &UIExitToMainMenuWindow::_saveAndExitButton);
  }

 private:
  // The automatic save of the location on screen; false when it was not written.
  bool WriteAutosave();

  engine::Handle<UIButton> _saveAndExitButton;
  IUIService* _uiService = nullptr;
  LocationsService* _locationService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  RuntimeLocationData* _runtimeLocationData = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
