#pragma once
// The choice between the two ways to play: the sandbox (the location selection) or the missions
// (the mission selection). It opens over the main menu and stays under the window it opens, so
// closing that window comes back to the choice.
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UIGameModeSelectionWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void SandboxButtonClicked();
  void MissionsButtonClicked();

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_sandboxButton", &UIGameModeSelectionWindow::_sandboxButton);
    f.Field("_missionsButton", &UIGameModeSelectionWindow::_missionsButton);
  }

 private:
  engine::Handle<UIButton> _sandboxButton;
  engine::Handle<UIButton> _missionsButton;
  IUIService* _uiService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
