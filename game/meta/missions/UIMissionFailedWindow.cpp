/*
 * Offers a retry or the main menu after a lost mission, both as requests to the locations service.
 * Open attaches the button handlers and Close detaches them, so they live for one opening. The
 * close-button override is empty, which keeps the base handling from running.
 */
#include "game/meta/missions/UIMissionFailedWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

void UIMissionFailedWindow::Construct(LocationsService* locationsService, IUIService* uiService) {
  _locationsService = locationsService;
  _uiService = uiService;
}

// The guard keeps a repeated call from binding over live handlers; such a call finishes without
// reaching the base opening.
engine::Task<void> UIMissionFailedWindow::Open(const WindowParameters&) {
  if (IsOpen()) co_return;
  _buttons.Bind(_restartButton, [this] { OnRestartButtonClicked(_restartButton.Get()); });
  _buttons.Bind(_exitToMainMenuButton, [this] { OnExitToMainMenuButtonClicked(_exitToMainMenuButton.Get()); });
  co_await UIWindow::Open(WindowParameters{});
}

void UIMissionFailedWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIMissionFailedWindow::CloseWindowButtonClicked(UIButton*) {
  // Left only through its buttons.
}

// Reloads the current location without closing this window first; without a locations service the
// press does nothing.
void UIMissionFailedWindow::OnRestartButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->ReloadLocation();
}

void UIMissionFailedWindow::OnExitToMainMenuButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->LoadMainMenu();
}

ENGINE_REGISTER_COMPONENT(UIMissionFailedWindow, "bonebox.UIMissionFailedWindow")

}  // namespace bonebox
