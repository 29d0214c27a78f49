/*
 * Connects the buttons shown during a mission to a restart and to the pause menu. Open binds them
 * and Close unbinds them, and CloseAllWindows during a restart ends this window as well. For that
 * reason the restart handler works from a local pointer once the windows have been told to close.
 */
#include "game/meta/missions/UIMissionsMainWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/menus/UIPauseMenuWindow.h"
#include "game/sandbox/ui/UISandboxMainButtonsWindow.h"

namespace bonebox {

void UIMissionsMainWindow::Construct(IUIService* uiService, LocationsService* locationsService) {
  _uiService = uiService;
  _locationsService = locationsService;
}

// Returns early when open, which keeps one binding per button for each opening.
engine::Task<void> UIMissionsMainWindow::Open(const WindowParameters&) {
  if (IsOpen()) co_return;
  _buttons.Bind(_restartButton, [this] { RestartButtonClicked(_restartButton.Get()); });
  _buttons.Bind(_exitToMainMenuButton, [this] { ExitToMainMenuButtonClicked(_exitToMainMenuButton.Get()); });
  co_await UIWindow::Open(WindowParameters{});
}

void UIMissionsMainWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIMissionsMainWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UISandboxMainButtonsWindow>();
}

void UIMissionsMainWindow::RestartButtonClicked(UIButton*) {
  // Closing every window takes this one too: keep what the reload needs first.
  LocationsService* locations = _locationsService;
  if (_uiService) _uiService->CloseAllWindows();
  if (locations) locations->ReloadLocation();
}

// Loads nothing itself: it opens the pause menu and leaves this window as it is.
void UIMissionsMainWindow::ExitToMainMenuButtonClicked(UIButton*) {
  if (_uiService) _uiService->OpenWindow<UIPauseMenuWindow>();
}

ENGINE_REGISTER_COMPONENT(UIMissionsMainWindow, "bonebox.UIMissionsMainWindow")

}  // namespace bonebox
