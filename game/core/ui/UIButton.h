#pragma once
// The game's button over the toolkit's button on the same object: every press raises
// ButtonClicked with the button itself, after an optional punch of its scale.
//
// While enabled it listens to the toolkit button's clicks with its own listener only; disabling
// removes just that listener, so listeners that other code added stay.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace bonebox {

class UIButton : public engine::Component {
 public:
  static constexpr float kPressSeconds = 0.2f;

  engine::Event<UIButton*> ButtonClicked;

  virtual bool IsActive() const { return _isActive; }
  virtual void Activate();
  virtual void Deactivate();
  // What a click does; public so that code and tests can press the button.
  void Press();

  engine::Button* button() const { return _button.Get(); }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_button", &UIButton::_button);
    f.Field("_scaleWhenPressed", &UIButton::_scaleWhenPressed);
    f.Field("_pressedScale", &UIButton::_pressedScale);
  }

 protected:
  engine::Handle<engine::Button> _button;
  bool _scaleWhenPressed = false;
  float _pressedScale = 0.1f;
  bool _isActive = false;

 private:
  engine::Handle<engine::Button> _listenedButton;
  engine::SubscriptionToken _pressListener;
};

}  // namespace bonebox
