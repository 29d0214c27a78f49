#pragma once
// The window on screen while the player is in control: the on-screen controls of whatever the
// player controls (the input panel) and the crosshair. Its opening parameters
// (PlayerWindowParameters) hide controls that do not apply where it is opened: the time
// controller, the camera-view button, the mind-control buttons. Which objects each parameter
// hides is set on the template. A second opening while it is open changes nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIWindow.h"
#include "game/player/ui/PlayerWindowParameters.h"
#include "game/player/ui/UIPlayerCrosshairPanel.h"
#include "game/player/ui/UIPlayerInputPanel.h"

namespace bonebox {

class UIPlayerWindow : public UIWindow {
 public:
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  UIPlayerCrosshairPanel* CrosshairPanel() const { return _crosshairPanel.Get(); }
  UIPlayerInputPanel* InputPanel() const { return _inputPanel.Get(); }
  // The window stays until its owner closes it through the window service.
  void CloseWindowButtonClicked(UIButton*) override {}

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_timeController", &UIPlayerWindow::_timeController);
    f.Field("_changeCameraViewButton", &UIPlayerWindow::_changeCameraViewButton);
    f.Field("_mindControllButton", &UIPlayerWindow::_mindControllButton);
    f.Field("_stopMindControllButton", &UIPlayerWindow::_stopMindControllButton);
    f.Field("_crosshairPanel", &UIPlayerWindow::_crosshairPanel);
    f.Field("_inputPanel", &UIPlayerWindow::_inputPanel);
  }

 private:
  void Hide(PlayerWindowParameters parameter);

  engine::Handle<engine::GameObject> _timeController;
  engine::Handle<engine::GameObject> _changeCameraViewButton;
  engine::Handle<engine::GameObject> _mindControllButton;
  engine::Handle<engine::GameObject> _stopMindControllButton;
  engine::Handle<UIPlayerCrosshairPanel> _crosshairPanel;
  engine::Handle<UIPlayerInputPanel> _inputPanel;
};

}  // namespace bonebox
