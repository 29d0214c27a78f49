/*
 * Leaves the player one way on when no mission follows: a button that loads the main menu. It is
 * bound on Open and released on Close, each time before the base class does its part.
 */
#include "game/meta/missions/UIMissionsEndedWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

void UIMissionsEndedWindow::Construct(LocationsService* locationsService, IUIService* uiService) {
  _locationsService = locationsService;
  _uiService = uiService;
}

// Does nothing when already open, so the exit button keeps a single handler. Parameters passed by
// the caller are dropped.
engine::Task<void> UIMissionsEndedWindow::Open(const WindowParameters&) {
  if (IsOpen()) co_return;
  _buttons.Bind(_exitToMainMenuButton, [this] { OnExitToMainMenuButtonClicked(_exitToMainMenuButton.Get()); });
  co_await UIWindow::Open(WindowParameters{});
}

void UIMissionsEndedWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIMissionsEndedWindow::CloseWindowButtonClicked(UIButton*) {
  // Left only through its buttons.
}

void UIMissionsEndedWindow::OnExitToMainMenuButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->LoadMainMenu();
}

ENGINE_REGISTER_COMPONENT(UIMissionsEndedWindow, "bonebox.UIMissionsEndedWindow")

}  // namespace bonebox
