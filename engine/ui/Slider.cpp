/*
 * Keeps a value within its bounds and mirrors it in the fill and handle anchors. Value changes
 * from code, the pointer or new limits go through Set, which clamps, stores, updates the visuals
 * and only then notifies, so a listener reads the new state. Pointer input is first turned into a
 * fraction of the slider's length.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
  // std::clamp needs ordered bounds, and the minimum may exceed the maximum, for instance between
  // two setter calls.
  v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
  return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
  _min = v;
  // Runs even if the value still fits, since its fraction shifts with the limits and the visuals
  // must follow.
  Set(_value, true);
}

void Slider::SetMaxValue(float v) {
  _max = v;
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  const bool changed = clamped != _value;
  _value = clamped;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
  if (_max == _min) return 0;
  // Also works for a reversed range: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFillRect(RectTransform* rect) {
  _fill = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  _handle = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
  const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (RectTransform* fill = _fill.Get()) {
    Vector2 min(0), max(1);
    if (reversed) min[axis] = 1 - t;
    else max[axis] = t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = _handle.Get()) {
    Vector2 min(0), max(1);
    // Equal anchors make the handle's size along the axis come from its size delta alone; the fill
    // instead stretches between its anchors.
    min[axis] = max[axis] = reversed ? 1 - t : t;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
  if (!IsInteractable()) return;
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->screenRect();
  const bool horizontal = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
  const float length = horizontal ? r.width : r.height;
  if (length <= 0) return;
  float t = horizontal ? (screenPoint.x - r.x) / length : (screenPoint.y - r.y) / length;
  // A pointer a quarter of the way from the left gives 0.75 here when right to left. Positions
  // beyond the ends are clamped in SetNormalizedValue.
  if (_direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) { SetFromPointer(data.position); }
void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
