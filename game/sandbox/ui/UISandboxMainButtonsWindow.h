#pragma once
// The row of main buttons over a sandbox location while the player controls a character: enter
// the sandbox mode, restart the character at the spawn point, clear the location, slow motion,
// settings, the pause menu, the workshop and no ads (the testing button only in developer
// builds). Openings asked for by the buttons are not awaited. Clearing with an interstitial at
// hand also offers the ad-free period, whose keep-ads choice then shows that interstitial.
//
// The sandbox-mode button hands the player to the sandbox camera and swaps this row and the
// player's window for the sandbox window; when the sandbox cannot start (nothing bound, no
// sandbox in the location) the windows stay as they are.
//
// The restart destroys the bound character and has the entities factory create the player's
// character again at the object tagged "SpawnPoint", with the stored skin, then binds it. It
// runs only for a bound character (a vehicle is not restarted), is ignored while an earlier
// restart is still creating the character, and leaves the character alone in a location
// without a spawn point, so the player is never left without one. The player lets go of the old
// character before it goes, so it never falls back to what it controlled before meanwhile.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class ApplicationService;
class EntitiesFactory;
class IAdvertisingService;
class IAnalyticsService;
class IPersistanceDataService;
class IPlayer;
class IUIService;
class LocationsService;
class Sandbox;
class TimeService;

class UISandboxMainButtonsWindow : public UIWindow {
 public:
  // The player and the entities factory belong to the location: a window built where they are
  // not bound has them once the location's container injects it.
  void Construct(IUIService* uiService, IAnalyticsService* analyticsService, IAdvertisingService* advertisingService,
                 LocationsService* locationsService, engine::Optional<IPlayer> player,
                 engine::Optional<EntitiesFactory> entitiesFactory, TimeService* timeService,
                 IPersistanceDataService* persistanceDataService, engine::Optional<Sandbox> sandbox,
                 ApplicationService* applicationService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void SandboxModeButtonClicked(UIButton* uiButton);
  void SettingsButtonButtonClicked(UIButton* uiButton);
  void ExitToMainMenuButtonClicked(UIButton* uiButton);
  void ClearLocationButtonClicked(UIButton* uiButton);
  void RestartButtonClicked(UIButton* uiButton);
  void TimeSlowerButtonClicked(UIButton* uiButton);
  void WorkshopButtonClicked(UIButton* uiButton);
  // Bound only when the template sets the button; the disable-ads window opens by class name.
  void DisableAdsButtonClicked(UIButton* uiButton);

  // Completes when the restart started by the last press has ended.
  engine::Task<void> RestartFinished() const { return _restart; }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_sandboxModeButton", &UISandboxMainButtonsWindow::_sandboxModeButton);
    f.Field("_restartButton", &UISandboxMainButtonsWindow::_restartButton);
    f.Field("_clearLocationButton", &UISandboxMainButtonsWindow::_clearLocationButton);
    f.Field("_settingsButton", &UISandboxMainButtonsWindow::_settingsButton);
    f.Field("_exitToMainMenuButton", &UISandboxMainButtonsWindow::_exitToMainMenuButton);
    f.Field("_timeSlowerButton", &UISandboxMainButtonsWindow::_timeSlowerButton);
    f.Field("_timerSlider", &UISandboxMainButtonsWindow::_timerSlider);
    f.Field("_workshopModeButton", &UISandboxMainButtonsWindow::_workshopModeButton);
    f.Field("_disableAdsButton", &UISandboxMainButtonsWindow::_disableAdsButton);
    f.Field("_coinsButton", &UISandboxMainButtonsWindow::_coinsButton);
    f.Field("_testingButton", &UISandboxMainButtonsWindow::_testingButton);
  }

 private:
  engine::Task<void> Restart();

  engine::Handle<UIButton> _sandboxModeButton;
  engine::Handle<UIButton> _restartButton;
  engine::Handle<UIButton> _clearLocationButton;
  engine::Handle<UIButton> _settingsButton;
  engine::Handle<UIButton> _exitToMainMenuButton;
  engine::Handle<UIHighlightedButton> _timeSlowerButton;
  engine::Handle<engine::GameObject> _timerSlider;
  engine::Handle<UIButton> _workshopModeButton;
  engine::Handle<UIButton> _disableAdsButton;
  // Set on the template for its look; it drives itself.
  engine::Handle<UIButton> _coinsButton;
  engine::Handle<UIButton> _testingButton;

  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  LocationsService* _locationsService = nullptr;  // held, not used
  IPlayer* _player = nullptr;
  EntitiesFactory* _entitiesFactory = nullptr;
  TimeService* _timeService = nullptr;  // held, not used: the slider drives the time
  IPersistanceDataService* _persistanceDataService = nullptr;
  engine::Handle<Sandbox> _sandbox;
  ApplicationService* _applicationService = nullptr;

  ButtonBindings _buttons;
  // Running while a restart is creating the character: a press meanwhile is ignored.
  engine::Task<void> _restart = engine::Task<void>::Completed();
};

}  // namespace bonebox
