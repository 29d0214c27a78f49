#pragma once
// The move tool's tab of the sandbox window: showing it switches the move tool on, hiding it
// switches it off. Hold takes the body under the aim, drop lets it go, freeze pins it where it is,
// unfreeze lets a frozen one move again; while a body is held the three rotation touchpads turn
// it, each by its sideways drag. The tool's events light the buttons up.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/OnScreenControls.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/sandbox/tools/MoveTool.h"
#include "game/sandbox/ui/UISandboxPanel.h"

namespace bonebox {

class Sandbox;

class UISandboxMovePanel : public UISandboxPanel {
 public:
  void Construct(engine::Optional<Sandbox> sandbox);

  void Show() override;
  void Hide() override;

  void HasObjectToCatchStateChanged(bool hasObject);
  void ObjectToFreezeStateChanged(bool isFreezed);
  void HoldButtonClicked();
  void DropButtonClicked();
  void FreezeButtonClicked();
  void UnfreezeButtonClicked();
  void TouchXDeltaChanged(engine::Vector2 delta);
  void TouchYDeltaChanged(engine::Vector2 delta);
  void TouchZDeltaChanged(engine::Vector2 delta);

  MoveTool* Mover() const { return _mover.Get(); }

  void OnDestroy() override { Detach(); }

  template <class L>
  static void DeclareFields(L& f) {
    UISandboxPanel::DeclareFields(f);
    f.Field("_holdButton", &UISandboxMovePanel::_holdButton);
    f.Field("_dropButton", &UISandboxMovePanel::_dropButton);
    f.Field("_freezeButton", &UISandboxMovePanel::_freezeButton);
    f.Field("_unfreezeButton", &UISandboxMovePanel::_unfreezeButton);
    f.Field("_weldButton", &UISandboxMovePanel::_weldButton);
    f.Field("_rotateXButton", &UISandboxMovePanel::_rotateXButton);
    f.Field("_rotateZButton", &UISandboxMovePanel::_rotateZButton);
    f.Field("_rotateYButton", &UISandboxMovePanel::_rotateYButton);
    f.Field("_rotateYTouchpad", &UISandboxMovePanel::_rotateYTouchpad);
    f.Field("_rotateXTouchpad", &UISandboxMovePanel::_rotateXTouchpad);
    f.Field("_rotateZTouchpad", &UISandboxMovePanel::_rotateZTouchpad);
  }

 private:
  struct PadListener {
    engine::Handle<engine::OnScreenTouchpad> pad;
    engine::SubscriptionToken token;
  };

  void Detach();
  void Listen(const engine::Handle<engine::OnScreenTouchpad>& pad, void (UISandboxMovePanel::*handler)(engine::Vector2));
  void SetRotateButtonsHighlighted(bool on);
  void ShowHoldButton();

  engine::Handle<UIHighlightedButton> _holdButton;
  engine::Handle<UIHighlightedButton> _dropButton;
  engine::Handle<UIHighlightedButton> _freezeButton;
  engine::Handle<UIHighlightedButton> _unfreezeButton;
  engine::Handle<UIHighlightedButton> _weldButton;  // not driven by the panel
  engine::Handle<UIHighlightedButton> _rotateXButton;
  engine::Handle<UIHighlightedButton> _rotateZButton;
  engine::Handle<UIHighlightedButton> _rotateYButton;
  engine::Handle<engine::OnScreenTouchpad> _rotateYTouchpad;
  engine::Handle<engine::OnScreenTouchpad> _rotateXTouchpad;
  engine::Handle<engine::OnScreenTouchpad> _rotateZTouchpad;

  engine::Handle<Sandbox> _sandbox;
  engine::Handle<MoveTool> _mover;
  ButtonBindings _buttons;
  engine::Handle<MoveTool> _listened;
  engine::SubscriptionToken _catchToken;
  engine::SubscriptionToken _freezeToken;
  std::vector<PadListener> _pads;
};

}  // namespace bonebox
