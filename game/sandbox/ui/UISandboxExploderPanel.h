#pragma once
// The exploder's tab of the sandbox window: showing it switches the exploder on (its explosive
// follows the aim), hiding it switches it off and closes the parameters sub-panel. The explode
// button sets the explosive off; two plain buttons open and close the parameters sub-panel.
// Showing an already shown panel changes nothing, so the exploder is switched on once.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/ui/Button.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"
#include "game/sandbox/tools/ExploderTool.h"
#include "game/sandbox/ui/UISandboxPanel.h"

namespace bonebox {

class Sandbox;

class UISandboxExploderPanel : public UISandboxPanel {
 public:
  void Construct(engine::Optional<Sandbox> sandbox);

  void Show() override;
  void Hide() override;
  void ExplodeButtonClicked();
  void OnParametersButtonPressed() { ActivateParametersPanel(); }
  void OnHidePanelButtonPressed() { DeactivateParametersPanel(); }
  void ActivateParametersPanel();
  void DeactivateParametersPanel();

  ExploderTool* Exploder() const { return _exploder.Get(); }

  void OnDestroy() override { Detach(); }

  template <class L>
  static void DeclareFields(L& f) {
    UISandboxPanel::DeclareFields(f);
    f.Field("_explodeButton", &UISandboxExploderPanel::_explodeButton);
    f.Field("_parametersButton", &UISandboxExploderPanel::_parametersButton);
    f.Field("_panel", &UISandboxExploderPanel::_panel);
    f.Field("_hidePanelButton", &UISandboxExploderPanel::_hidePanelButton);
    f.Field("_closeSandboxModeButton", &UISandboxExploderPanel::_closeSandboxModeButton);
  }

 private:
  struct ClickListener {
    engine::Handle<engine::Button> button;
    engine::SubscriptionToken token;
  };

  void Detach();
  void Listen(const engine::Handle<engine::Button>& button, void (UISandboxExploderPanel::*handler)());

  engine::Handle<UIButton> _explodeButton;
  engine::Handle<engine::Button> _parametersButton;
  engine::Handle<engine::GameObject> _panel;
  engine::Handle<engine::Button> _hidePanelButton;
  engine::Handle<engine::Button> _closeSandboxModeButton;  // not driven by the panel

  engine::Handle<Sandbox> _sandbox;
  engine::Handle<ExploderTool> _exploder;
  ButtonBindings _buttons;
  std::vector<ClickListener> _clicks;
};

}  // namespace bonebox
