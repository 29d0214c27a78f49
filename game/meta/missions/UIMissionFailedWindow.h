#pragma once
// After a lost mission: try again (the scene reloads) or the main menu. It cannot be closed by its
// close button: the player leaves through one of the two.
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;
class LocationsService;

class UIMissionFailedWindow : public UIWindow {
 public:
  void Construct(LocationsService* locationsService, IUIService* uiService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void OnRestartButtonClicked(UIButton* uiButton = nullptr);
  void OnExitToMainMenuButtonClicked(UIButton* uiButton = nullptr);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_restartButton", &UIMissionFailedWindow::_restartButton);
    f.Field("_exitToMainMenuButton", &UIMissionFailedWindow::_exitToMainMenuButton);
  }

 private:
  engine::Handle<UIButton> _restartButton;
  engine::Handle<UIButton> _exitToMainMenuButton;
  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
