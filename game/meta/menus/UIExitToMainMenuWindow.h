#pragma once
// Confirms leaving the location: the exit button closes every window, waits for the loading
// window to open and loads the main menu (which asks for an interstitial once it is there). The
// close button only closes this window; the player stays in the location.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAnalyticsService;
class IGameplayTasksService;
class IPersistanceDataService;
class IUIService;
class LocationsService;

class UIExitToMainMenuWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, LocationsService* locationsService,
                 IPersistanceDataService* persistanceDataService, IGameplayTasksService* gameplayTasksService,
                 IAnalyticsService* analyticsService);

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
  engine::Handle<UIButton> _saveAndExitButton;
  IUIService* _uiService = nullptr;
  LocationsService* _locationService = nullptr;
  // Held for the autosave before leaving, which is left out for now: the button only exits.
  IPersistanceDataService* _persistanceDataService = nullptr;
  IGameplayTasksService* _gameplayTasksService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
