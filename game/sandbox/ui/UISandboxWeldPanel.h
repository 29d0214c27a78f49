#pragma once
// The welder's tab of the sandbox window: showing it switches the welder on (and every other tool
// off), hiding it switches the welder off. Two kind buttons choose a rigid weld or a rope; the
// pin button of the chosen kind takes a point (two points make the connection); the delete button
// removes the connection under the aim. The welder's events light the buttons up.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/sandbox/connections/EntitiesWelder.h"
#include "game/sandbox/ui/UISandboxPanel.h"

namespace bonebox {

class Sandbox;

class UISandboxWeldPanel : public UISandboxPanel {
 public:
  void Construct(engine::Optional<Sandbox> sandbox);

  void Show() override;
  void Hide() override;
  void ApplyViewByWeldMode(WeldMode mode);
  void HasWeldTargetChanged(bool hasTarget);
  void HasDeleteConnectionChanged(bool hasConnection);
  EntitiesWelder* Welder() const { return _welder.Get(); }

  void OnDestroy() override { Detach(); }

  template <class L>
  static void DeclareFields(L& f) {
    UISandboxPanel::DeclareFields(f);
    f.Field("_beamButton", &UISandboxWeldPanel::_beamButton);
    f.Field("_ropeButton", &UISandboxWeldPanel::_ropeButton);
    f.Field("_beamToolButton", &UISandboxWeldPanel::_beamToolButton);
    f.Field("_ropeToolButton", &UISandboxWeldPanel::_ropeToolButton);
    f.Field("_deleteButton", &UISandboxWeldPanel::_deleteButton);
  }

 private:
  void Detach();
  void SelectMode(WeldMode mode);

  engine::Handle<UIHighlightedButton> _beamButton;
  engine::Handle<UIHighlightedButton> _ropeButton;
  engine::Handle<UIHighlightedButton> _beamToolButton;
  engine::Handle<UIHighlightedButton> _ropeToolButton;
  engine::Handle<UIHighlightedButton> _deleteButton;

  engine::Handle<Sandbox> _sandbox;
  engine::Handle<EntitiesWelder> _welder;
  ButtonBindings _buttons;
  engine::Handle<EntitiesWelder> _listened;
  engine::SubscriptionToken _targetToken;
  engine::SubscriptionToken _connectionToken;
};

}  // namespace bonebox
