#pragma once
// The mission HUD: restart closes every window and reloads the mission; the exit button opens the
// pause menu over the running mission (the way back to the main menu is there). Its own close
// button asks to close the sandbox's main-buttons window, which is not open in a mission.
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;
class LocationsService;

class UIMissionsMainWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, LocationsService* locationsService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void RestartButtonClicked(UIButton* uiButton = nullptr);
  void ExitToMainMenuButtonClicked(UIButton* uiButton = nullptr);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_restartButton", &UIMissionsMainWindow::_restartButton);
    f.Field("_exitToMainMenuButton", &UIMissionsMainWindow::_exitToMainMenuButton);
  }

 private:
  engine::Handle<UIButton> _restartButton;
  engine::Handle<UIButton> _exitToMainMenuButton;
  IUIService* _uiService = nullptr;
  LocationsService* _locationsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
