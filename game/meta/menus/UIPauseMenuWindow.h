#pragma once
// The in-location menu behind the exit buttons: from it the player goes to the settings or
// leaves for the main menu through the exit window (either replaces the pause menu with that
// window), or saves the location or loads one of its saves in a window over it. Opening it does
// not stop the simulation.
//
// The save and load windows belong to the saves module, which builds on this one, so they are
// opened by class name (WindowsByName.h); a build without them logs and carries on.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;
class LocationsService;

class UIPauseMenuWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, LocationsService* locationsService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void SettingsButtonClicked(UIButton* uiButton);
  void MainMenuButtonClicked(UIButton* uiButton);
  void SaveButtonClicked(UIButton* uiButton);
  void LoadButtonClicked(UIButton* uiButton);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_settingsButton", &UIPauseMenuWindow::_settingsButton);
    f.Field("_mainMenuButton", &UIPauseMenuWindow::_mainMenuButton);
    f.Field("_saveLocationButton", &UIPauseMenuWindow::_saveLocationButton);
    f.Field("_loadLocationButton", &UIPauseMenuWindow::_loadLocationButton);
  }

 private:
  engine::Handle<UIButton> _settingsButton;
  engine::Handle<UIButton> _mainMenuButton;
  engine::Handle<UIButton> _saveLocationButton;
  engine::Handle<UIButton> _loadLocationButton;
  IUIService* _uiService = nullptr;
  LocationsService* _locationsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
