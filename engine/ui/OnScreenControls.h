#pragma once
// Widgets that stand in for device controls on touch screens. Each feeds the control its path
// names ("<Gamepad>/leftStick", "<Touchscreen>/touch5/tap") on a virtual device of that layout,
// attached while the widget is enabled and released (back to rest) when it is disabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputSystem;
class RectTransform;

class OnScreenControl : public Component {
 public:
  const std::string& controlPath() const { return _controlPath; }
  // Takes effect at the next enable.
  void SetControlPath(std::string path) { _controlPath = std::move(path); }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("controlPath", &OnScreenControl::_controlPath);
  }

 protected:
  void SendValue(const Vector2& value);

 private:
  std::string _controlPath;
  Handle<InputSystem> _system;  // the one attached to, so teardown never builds another
  int _control = -1;
};

// 1 while pressed (-1 when inverted), 0 when released.
class OnScreenButton : public OnScreenControl, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool inverted() const { return _inverted; }
  void SetInverted(bool v) { _inverted = v; }
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  bool _inverted = false;
};

// A floating joystick: it centres where the finger lands and reads the finger's offset from
// there over `movementRange` canvas units, at most 1 long. The knob, when set, follows.
class OnScreenStick : public OnScreenControl, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  float movementRange() const { return _range; }
  void SetMovementRange(float range) { _range = range > 0 ? range : 1; }
  void SetKnob(RectTransform* knob) { _knob = knob; }
  const Vector2& value() const { return _value; }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  void Follow(const Vector2& screenPoint);
  float _range = 50;
  Handle<RectTransform> _knob;
  Vector2 _origin{0};  // canvas units
  Vector2 _value{0};
};

// A pad that reports finger motion: every frame while pressed it sends the frame's movement
// times 0.05 (zero when the finger rests), and zero once more when the drag ends, the finger
// lifts or the pad is disabled. TouchDeltaChanged hears every value sent.
class OnScreenTouchpad : public OnScreenControl, public IPointerDownHandler, public IDragHandler,
                         public IEndDragHandler, public IPointerUpHandler, public IMousePressPassThrough {
 public:
  static constexpr float kDeltaScale = 0.05f;

  UiEvent<Vector2> TouchDeltaChanged;
  bool pressed() const { return _pressed; }

  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  void Send(const Vector2& value);
  void Release();
  Vector2 _previous{0};
  Vector2 _current{0};
  Vector2 _lastRawDelta{0};
  bool _pressed = false;
};

}  // namespace engine
