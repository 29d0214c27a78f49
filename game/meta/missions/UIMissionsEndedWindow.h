#pragma once
// After the last mission of a category: only the way back to the main menu; its close button does
// nothing.
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;
class LocationsService;

class UIMissionsEndedWindow : public UIWindow {
 public:
  void Construct(LocationsService* locationsService, IUIService* uiService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void OnExitToMainMenuButtonClicked(UIButton* uiButton = nullptr);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_exitToMainMenuButton", &UIMissionsEndedWindow::_exitToMainMenuButton);
  }

 private:
  engine::Handle<UIButton> _exitToMainMenuButton;
  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
