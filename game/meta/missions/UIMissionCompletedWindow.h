#pragma once
// After a won mission: the next mission (whatever its state) or the main menu. Its close button
// closes it, leaving the mission scene as it ended.
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IEconomicService;
class IUIService;
class LocationsService;

class UIMissionCompletedWindow : public UIWindow {
 public:
  void Construct(LocationsService* locationsService, IUIService* uiService, IEconomicService* economicService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void OnNextLevelButtonClicked(UIButton* uiButton = nullptr);
  void OnExitToMainMenuButtonClicked(UIButton* uiButton = nullptr);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_nextLevelButton", &UIMissionCompletedWindow::_nextLevelButton);
    f.Field("_exitToMainMenuButton", &UIMissionCompletedWindow::_exitToMainMenuButton);
  }

 private:
  engine::Handle<UIButton> _nextLevelButton;
  engine::Handle<UIButton> _exitToMainMenuButton;
  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  IEconomicService* _economicService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
