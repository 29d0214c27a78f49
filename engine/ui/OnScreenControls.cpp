/*
 * Turns pointer events on widgets into values queued on a virtual input control. Enabling attaches
 * the control, and the button, stick and touchpad all report through SendValue until disabling
 * releases it. Button and stick send straight from the pointer handlers, whereas the touchpad
 * records positions and sends movement from Update.
 */
#include "engine/ui/OnScreenControls.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---------------------------------------------------------------- base

void OnScreenControl::OnEnable() {
  InputSystem& system = InputSystem::Current();
  _system = &system;
  _control = system.AttachVirtualControl(_controlPath);
}

void OnScreenControl::OnDisable() {
  if (InputSystem* system = _system.Get(); system && _control >= 0) system->ReleaseVirtualControl(_control);
  // Makes later sends do nothing until the next enable attaches again.
  _control = -1;
}

void OnScreenControl::SendValue(const Vector2& value) {
  // Values are dropped when the input system is gone or no control is attached.
  if (InputSystem* system = _system.Get(); system && _control >= 0) system->QueueControl(_control, value);
}

// ---------------------------------------------------------------- button

void OnScreenButton::OnPointerDown(PointerEventData&) { SendValue(Vector2(_inverted ? -1.0f : 1.0f, 0)); }
void OnScreenButton::OnPointerUp(PointerEventData&) { SendValue(Vector2(0)); }

// ---------------------------------------------------------------- stick

void OnScreenStick::OnPointerDown(PointerEventData& data) {
  auto* rect = gameObject().GetComponent<RectTransform>();
  const float scale = rect ? rect->scaleFactor() : 1.0f;
  // Stored in canvas units, so the range means the same at any canvas scale.
  _origin = data.position / scale;
  if (RectTransform* knob = _knob.Get()) {
    Vector2 local;
    if (rect && RectTransform::ScreenPointToLocalPointInRectangle(*rect, data.position, nullptr, local))
      knob->SetAnchoredPosition(local);
  }
  Follow(data.position);
}

void OnScreenStick::OnDrag(PointerEventData& data) { Follow(data.position); }

void OnScreenStick::Follow(const Vector2& screenPoint) {
  auto* rect = gameObject().GetComponent<RectTransform>();
  const float scale = rect ? rect->scaleFactor() : 1.0f;
  Vector2 offset = screenPoint / scale - _origin;
  // Normalizing happens only beyond the positive range, so never on a zero offset. At scale 2 and
  // range 50, a finger 50 pixels away gives 25 units and value 0.5; 160 pixels gives 80, clipped
  // to 50 and value 1.
  if (glm::length(offset) > _range) offset = glm::normalize(offset) * _range;
  _value = offset / _range;
  SendValue(_value);
}

void OnScreenStick::OnPointerUp(PointerEventData&) {
  _value = Vector2(0);
  SendValue(_value);
}

// ---------------------------------------------------------------- touchpad

void OnScreenTouchpad::Send(const Vector2& value) {
  SendValue(value);
  TouchDeltaChanged.Invoke(value);
}

void OnScreenTouchpad::OnPointerDown(PointerEventData& data) {
  _pressed = true;
  // Equal positions make the first delta zero, so landing causes no jump.
  _previous = _current = data.position;
}

// Only records; several drags within one frame add up to a single delta in Update.
void OnScreenTouchpad::OnDrag(PointerEventData& data) { _current = data.position; }

void OnScreenTouchpad::Update() {
  if (!_pressed) return;
  const Vector2 delta = _current - _previous;
  // Consumes the movement, so a resting finger sends zero next frame. Moving 40 pixels in a frame
  // sends 2.
  _previous = _current;
  _lastRawDelta = delta;
  Send(delta * kDeltaScale);
}

// The pressed flag stays: the finger may still be down after the drag ends.
void OnScreenTouchpad::OnEndDrag(PointerEventData&) { Send(Vector2(0)); }

void OnScreenTouchpad::OnPointerUp(PointerEventData&) { Release(); }

void OnScreenTouchpad::Release() {
  _pressed = false;
  Send(Vector2(0));
  _previous = Vector2(0);
}

void OnScreenTouchpad::OnDisable() {
  // Must precede the base call, which detaches the control; afterwards the final zero would not
  // reach it.
  Release();
  OnScreenControl::OnDisable();
}

}  // namespace engine
