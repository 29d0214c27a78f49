#include "game/meta/menus/UIPauseMenuWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/menus/UIExitToMainMenuWindow.h"
#include "game/meta/menus/UIGameSettingsWindow.h"

namespace bonebox {
namespace {

// Once the window replacing the pause menu is open, closes the pause menu. Only the service is
// used after the wait: the pause menu may be gone by then.
engine::Task<void> ReplacePauseMenuWith(IUIService* uiService, engine::Task<void> opening) {
  co_await opening;
  uiService->CloseWindow<UIPauseMenuWindow>();
}

}  // namespace

void UIPauseMenuWindow::Construct(IUIService* uiService, LocationsService* locationsService) {
  _uiService = uiService;
  _locationsService = locationsService;
}

engine::Task<void> UIPauseMenuWindow::Open(const WindowParameters& parameters) {
  if (!IsOpen()) {
    _buttons.Bind(_settingsButton, [this] { SettingsButtonClicked(_settingsButton.Get()); });
    _buttons.Bind(_mainMenuButton, [this] { MainMenuButtonClicked(_mainMenuButton.Get()); });
  }
  return UIWindow::Open(parameters);
}

void UIPauseMenuWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIPauseMenuWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UIPauseMenuWindow>(); }

void UIPauseMenuWindow::SettingsButtonClicked(UIButton*) {
  ReplacePauseMenuWith(_uiService, _uiService->OpenWindow<UIGameSettingsWindow>());
}

void UIPauseMenuWindow::MainMenuButtonClicked(UIButton*) {
  ReplacePauseMenuWith(_uiService, _uiService->OpenWindow<UIExitToMainMenuWindow>());
}

ENGINE_REGISTER_COMPONENT(UIPauseMenuWindow, "bonebox.UIPauseMenuWindow")

}  // namespace bonebox
