/*
 * Leaves the location on a click of the exit button. Open binds that button, the click hands two
 * service pointers to a free coroutine, and the coroutine closes the windows, opens the loading
 * window and loads the menu, in that order. Close removes the binding.
 */
#include "game/meta/menus/UIExitToMainMenuWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// Runs on after this window is gone (closing every window destroys it), so it holds only the
// services.
engine::Task<void> LeaveForMainMenu(IUIService* uiService, LocationsService* locationsService) {
  uiService->CloseAllWindows();
  // Waiting here keeps the menu from starting to load before the loading window has finished
  // opening.
  co_await uiService->OpenWindow<UILoadingWindow>();
  locationsService->LoadMainMenu();
}

}  // namespace

void UIExitToMainMenuWindow::Construct(IUIService* uiService, LocationsService* locationsService,
                                       IPersistanceDataService* persistanceDataService,
                                       IGameplayTasksService* gameplayTasksService,
                                       IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _locationService = locationsService;
  _persistanceDataService = persistanceDataService;
  _gameplayTasksService = gameplayTasksService;
  _analyticsService = analyticsService;
}

engine::Task<void> UIExitToMainMenuWindow::Open(const WindowParameters& parameters) {
  // Binding only while closed keeps a repeated Open from adding a second click handler.
  if (!IsOpen())
    _buttons.Bind(_saveAndExitButton, [this] { SaveAndExitButtonClicked(_saveAndExitButton.Get()); });
  return UIWindow::Open(parameters);
}

void UIExitToMainMenuWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIExitToMainMenuWindow::CloseWindowButtonClicked(UIButton*) {
  _uiService->CloseWindow<UIExitToMainMenuWindow>();
}

void UIExitToMainMenuWindow::SaveAndExitButtonClicked(UIButton*) {
  // The task is not awaited. Nothing after this call may touch a member, since the window may
  // already be destroyed.
  LeaveForMainMenu(_uiService, _locationService);
}

ENGINE_REGISTER_COMPONENT(UIExitToMainMenuWindow, "bonebox.UIExitToMainMenuWindow")

}  // namespace bonebox
