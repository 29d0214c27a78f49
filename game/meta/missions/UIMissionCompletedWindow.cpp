/*
 * Binds the two buttons of the window after a won mission to scene loads through the locations
 * service. Construct supplies the services, Open binds the presses and then runs the base opening,
 * and Close drops the bindings before the base closing. Leaving through either button only asks
 * for a scene load; the window does not close itself there.
 */
#include "game/meta/missions/UIMissionCompletedWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

void UIMissionCompletedWindow::Construct(LocationsService* locationsService, IUIService* uiService, IEconomicService* economicService) {
  _locationsService = locationsService;
  _uiService = uiService;
  _economicService = economicService;
}

// An already open window returns at once, so its buttons are not bound a second time. The caller's
// parameters are ignored and the base gets an empty set.
engine::Task<void> UIMissionCompletedWindow::Open(const WindowParameters&) {
  if (IsOpen()) co_return;
  _buttons.Bind(_nextLevelButton, [this] { OnNextLevelButtonClicked(_nextLevelButton.Get()); });
  _buttons.Bind(_exitToMainMenuButton, [this] { OnExitToMainMenuButtonClicked(_exitToMainMenuButton.Get()); });
  co_await UIWindow::Open(WindowParameters{});
}

void UIMissionCompletedWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIMissionCompletedWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIMissionCompletedWindow>();
}

void UIMissionCompletedWindow::OnNextLevelButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->LoadNextMissionLocation();
}

void UIMissionCompletedWindow::OnExitToMainMenuButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->LoadMainMenu();
}

ENGINE_REGISTER_COMPONENT(UIMissionCompletedWindow, "bonebox.UIMissionCompletedWindow")

}  // namespace bonebox
