/*
 * Brings up the menu scene in two stages: Bootstrap makes the service calls in order, then starts
 * OpenMenu, a coroutine whose end triggers the closing of the loading window. Both stages work on
 * local copies of what they need, so that the steps after a wait do not go through this component.
 */
#include "game/meta/menus/UIMainMenuBootstraper.h"

#include <exception>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/meta/menus/UIMainMenuWindow.h"
#include "game/meta/menus/UIUnfadeWindow.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UIMainMenuBootstraper::Construct(ApplicationService* applicationService, IUIService* uiService,
                                      IPersistanceDataService* persistanceDataService,
                                      IAnalyticsService* analyticsService) {
  _applicationService = applicationService;
  _uiService = uiService;
  _persistanceDataService = persistanceDataService;
  _analyticsService = analyticsService;
}

void UIMainMenuBootstraper::Awake() {
  if (engine::Camera* camera = _camera.Get()) camera->SetEnabled(false);
}

void UIMainMenuBootstraper::Bootstrap() {
  if (_applicationService) _applicationService->Init();
  if (_analyticsService) _analyticsService->SendPlayerInMainMenuEvent();
  // Runs before any window is opened, so the menu is built on the stored progress.
  if (_persistanceDataService) _persistanceDataService->LoadPersistanceDataToStaticData();
  // Without the UI service nothing is opened, and the loading window is not closed from here
  // either.
  if (!_uiService) return;
  IUIService* ui = _uiService;
  // The start-up's loading screen stays until the menu is up, whatever the opening's outcome.
  OpenMenu().Then([ui](const engine::Task<void>& opened) {
    // A failed opening is logged, and the closing below runs in both cases.
    if (opened.IsFaulted()) engine::log::Error("[MAIN MENU] The main menu could not be opened: " + opened.ErrorMessage());
    ui->CloseWindow<UILoadingWindow>();
  });
}

void UIMainMenuBootstraper::Update() {
  if (_uiService && engine::Input::GetKeyDown("escape")) _uiService->HandleBackKey();
}

engine::Task<void> UIMainMenuBootstraper::OpenMenu() {
  IUIService* ui = _uiService;
  // The handle is copied and resolved only after the wait, so a camera that has gone by then is
  // skipped.
  engine::Handle<engine::Camera> camera = _camera;
  co_await ui->OpenWindow<UIUnfadeWindow>();
  if (engine::Camera* menuCamera = camera.Get()) menuCamera->SetEnabled(true);
  co_await ui->OpenWindow<UIMainMenuWindow>();
}

ENGINE_REGISTER_COMPONENT(UIMainMenuBootstraper, "bonebox.UIMainMenuBootstraper")

}  // namespace bonebox
