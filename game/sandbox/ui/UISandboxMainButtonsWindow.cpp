/*
 * Routes the main buttons of a sandbox location to windows, to the sandbox mode and to the
 * character restart. Open binds the buttons to their handlers and Close unbinds them; most
 * handlers just ask the UI service for another window. Entering the sandbox mode also closes this
 * window, once the sandbox confirms the mode. The restart is the one long-running action: its task
 * is kept in _restart, which both blocks a second press and lets a caller wait for the end.
 */
#include "game/sandbox/ui/UISandboxMainButtonsWindow.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/installers/PlayerInstaller.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/services/IPlayer.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/TimeService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/meta/menus/UIGameSettingsWindow.h"
#include "game/meta/menus/UIPauseMenuWindow.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/ui/PlayerRespawn.h"
#include "game/sandbox/ui/PlayerWindowSwitch.h"
#include "game/sandbox/ui/UISandboxClearLocationWindow.h"
#include "game/sandbox/ui/UISandboxWindow.h"
#include "game/saves/menuwindows/UIWorkshopWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// The bound entity when it is a character: anything but a vehicle the player drives.
IInteractable* BoundCharacter(IPlayer& player) {
  IInteractable* bound = player.BindedInteractable();
  // Nothing bound and a bound vehicle both give null, which Restart takes as nothing to do.
  if (!bound || bound->HasInteractive<IVehicle>()) return nullptr;
  return bound;
}

}  // namespace

void UISandboxMainButtonsWindow::Construct(IUIService* uiService, IAnalyticsService* analyticsService,
                                           IAdvertisingService* advertisingService, LocationsService* locationsService,
                                           engine::Optional<IPlayer> player,
                                           engine::Optional<EntitiesFactory> entitiesFactory, TimeService* timeService,
                                           IPersistanceDataService* persistanceDataService,
                                           engine::Optional<Sandbox> sandbox, ApplicationService* applicationService) {
  _uiService = uiService;
  _analyticsService = analyticsService;
  _advertisingService = advertisingService;
  _locationsService = locationsService;
  // The player and the factory are optional and may be null here; Restart checks both before it
  // uses them.
  _player = player;
  _entitiesFactory = entitiesFactory;
  _timeService = timeService;
  _persistanceDataService = persistanceDataService;
  // Kept as a handle, so a press made when the sandbox is gone reads null and ends in a warning.
  _sandbox = sandbox.Get();
  _applicationService = applicationService;
}

engine::Task<void> UISandboxMainButtonsWindow::Open(const WindowParameters&) {
  // Opening an open window ends here, before the buttons could be bound twice.
  if (IsOpen()) co_return;
  _buttons.Bind(_sandboxModeButton, [this] { SandboxModeButtonClicked(_sandboxModeButton.Get()); });
  _buttons.Bind(_settingsButton, [this] { SettingsButtonButtonClicked(_settingsButton.Get()); });
  _buttons.Bind(_exitToMainMenuButton, [this] { ExitToMainMenuButtonClicked(_exitToMainMenuButton.Get()); });
  _buttons.Bind(_clearLocationButton, [this] { ClearLocationButtonClicked(_clearLocationButton.Get()); });
  _buttons.Bind(_restartButton, [this] { RestartButtonClicked(_restartButton.Get()); });
  // Bind takes a handle to the base UIButton, so one is built from the highlighted button's
  // pointer.
  _buttons.Bind(engine::Handle<UIButton>(_timeSlowerButton.Get()), [this] { TimeSlowerButtonClicked(_timeSlowerButton.Get()); });
  _buttons.Bind(_workshopModeButton, [this] { WorkshopButtonClicked(_workshopModeButton.Get()); });
  _buttons.Bind(_disableAdsButton, [this] { DisableAdsButtonClicked(_disableAdsButton.Get()); });
  // The testing button is set both ways on each opening, so its state in the template does not
  // matter. A null application service counts as not testing and hides it.
  if (UIButton* testing = _testingButton.Get())
    testing->gameObject().SetActive(_applicationService && _applicationService->Test());
  const WindowParameters noParameters;
  co_await UIWindow::Open(noParameters);
}

void UISandboxMainButtonsWindow::Close() {
  // The bound callbacks capture `this`, so they are dropped before the base class closes the
  // window.
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UISandboxMainButtonsWindow::WorkshopButtonClicked(UIButton*) {
  if (_analyticsService) _analyticsService->WorkshopGameplayButtonPressed();
  _uiService->OpenWindow<UIWorkshopWindow>();
}

void UISandboxMainButtonsWindow::DisableAdsButtonClicked(UIButton*) {
  // Going by class name spares this code the declaration of that window's class.
  OpenWindowByName(*_uiService, "UIDisableAdsWindow");
}

void UISandboxMainButtonsWindow::CloseWindowButtonClicked(UIButton*) {
  _uiService->CloseWindow<UISandboxMainButtonsWindow>();
}

void UISandboxMainButtonsWindow::SandboxModeButtonClicked(UIButton*) {
  Sandbox* sandbox = _sandbox.Get();
  if (!sandbox) {
    engine::log::Warning("[SANDBOX] This location has no sandbox: the sandbox mode cannot start");
    return;
  }
  sandbox->ActivateSandboxMode();
  // The mode itself is asked whether the activation worked. If it did not, the return comes before
  // any window is touched, so the player keeps the current controls.
  if (!sandbox->InSandboxMode()) return;
  _uiService->OpenWindow<UISandboxWindow>();
  _uiService->CloseWindow<UISandboxMainButtonsWindow>();
  ClosePlayerWindow(*_uiService);
}

void UISandboxMainButtonsWindow::SettingsButtonButtonClicked(UIButton*) {
  _uiService->OpenWindow<UIGameSettingsWindow>();
}

void UISandboxMainButtonsWindow::ExitToMainMenuButtonClicked(UIButton*) {
  _uiService->OpenWindow<UIPauseMenuWindow>();
}

void UISandboxMainButtonsWindow::ClearLocationButtonClicked(UIButton*) {
  _uiService->OpenWindow<UISandboxClearLocationWindow>();
  // With an interstitial at hand the ad-free offer comes too; keeping ads then shows it.
  if (_advertisingService && _advertisingService->ReadyToShowInter())
    OpenWindowByName(*_uiService, "UIDisableAdsWindow", WindowParameters{std::any(true)});
}

void UISandboxMainButtonsWindow::RestartButtonClicked(UIButton*) {
  // Each early co_return in Restart also completes the task, so a press that restarted nothing
  // does not block the next one.
  if (!_restart.IsCompleted()) return;
  _restart = Restart();
}

void UISandboxMainButtonsWindow::TimeSlowerButtonClicked(UIButton*) {
  UIHighlightedButton* button = _timeSlowerButton.Get();
  if (!button) return;
  // The button's own highlight is the toggle state, with no separate flag. On an unlit button
  // `show` is true, so the button lights up and the slider appears; the next press finds it lit
  // and reverses both. A missing slider leaves just the highlight to change.
  const bool show = !button->IsHighlighted();
  if (show) button->Highlight();
  else button->Unhighlight();
  if (engine::GameObject* slider = _timerSlider.Get()) slider->SetActive(show);
}

engine::Task<void> UISandboxMainButtonsWindow::Restart() {
  engine::Engine& engine = engine::Engine::Current();
  // Both lookups come before the checks, so the log line describes them even when the restart then
  // stops. The player object serves the log alone; the character to replace comes from _player.
  const engine::GameObject* playerObject = engine.FindWithTag("Player");
  const engine::GameObject* spawnPoint = engine.FindWithTag("SpawnPoint");
  engine::log::Info("[RESTART] Player object: " + DescribedForRestart(playerObject) +
                    ", spawn point: " + DescribedForRestart(spawnPoint));
  if (!_player || !_entitiesFactory || !_persistanceDataService) {
    engine::log::Warning("[RESTART] This location has no player or entities factory: nothing is restarted");
    co_return;
  }
  IInteractable* character = BoundCharacter(*_player);
  if (!character) co_return;
  // This has to be settled before RespawnPlayerCharacter is called, since that call takes the old
  // character away.
  if (!spawnPoint) {
    engine::log::Warning("[RESTART] The location has no object tagged \"SpawnPoint\": the character stays");
    co_return;
  }
  // What the rest needs is copied now: the window or the location may go while the new character
  // is being created.
  const engine::Vector3 position = spawnPoint->transform().position();
  const engine::Quaternion rotation = spawnPoint->transform().rotation();
  // The skin is read at the time of the restart, so a selection changed since the character was
  // created takes effect now.
  const SkinID skin = _persistanceDataService->GetSelectedPlayerSkin();
  // No statement follows the await, so this coroutine reads no member of the window after the
  // wait.
  co_await RespawnPlayerCharacter(_player, _entitiesFactory, character, position, rotation, skin);
}

ENGINE_REGISTER_COMPONENT(UISandboxMainButtonsWindow, "bonebox.UISandboxMainButtonsWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UISandboxMainButtonsWindow)

}  // namespace bonebox
