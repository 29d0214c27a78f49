#include "game/meta/menus/UIPauseMenuWindow.h"

#include <any>
#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/meta/menus/UIGameSettingsWindow.h"

namespace bonebox {
namespace {

// Once the window replacing the pause menu is open, closes the pause menu. Only the service is
// used after the wait: the pause menu may be gone by then.
engine::Task<void> ReplacePauseMenuWith(IUIService* uiService, engine::Task<void> opening) {
  co_await opening;
  uiService->CloseWindow<UIPauseMenuWindow>();
}

// Opens a window of a module built on this one over the pause menu.
void OpenOverPauseMenu(IUIService* uiService, const std::string& className, WindowParameters parameters) {
  try {
    uiService->OpenWindowOfType(LocationWindowNamed(className), std::move(parameters));
  } catch (const std::exception& e) {
    engine::log::Error(std::string("[PAUSE MENU] ") + e.what());
  }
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
    _buttons.Bind(_saveLocationButton, [this] { SaveButtonClicked(_saveLocationButton.Get()); });
    _buttons.Bind(_loadLocationButton, [this] { LoadButtonClicked(_loadLocationButton.Get()); });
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
  // The exit window writes the automatic save: it lives with the saves, above this module.
  ReplacePauseMenuWith(_uiService, OpenWindowByName(*_uiService, "UIExitToMainMenuWindow"));
}

void UIPauseMenuWindow::SaveButtonClicked(UIButton*) { OpenOverPauseMenu(_uiService, "UISaveLocationWindow", {}); }

void UIPauseMenuWindow::LoadButtonClicked(UIButton*) {
  const LocationEntity* location = _locationsService ? _locationsService->CurrentLocation() : nullptr;
  if (!location) {
    engine::log::Warning("[PAUSE MENU] No current location: there are no saves to list");
    return;
  }
  OpenOverPauseMenu(_uiService, "UILoadLocationWindow", {std::any(location->ID())});
}

ENGINE_REGISTER_COMPONENT(UIPauseMenuWindow, "bonebox.UIPauseMenuWindow")

}  // namespace bonebox
