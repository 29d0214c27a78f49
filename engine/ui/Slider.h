#pragma once
// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider. Setting a value clamps it (and rounds it with wholeNumbers); a change raises
// onValueChanged, unless set through SetValueWithoutNotify. The optional fill and handle rects
// follow the value.
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool v);
  SliderDirection direction() const { return _direction; }
  void SetDirection(SliderDirection d) { _direction = d; }

  float value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);

  UiEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  template <class L>
  static void DeclareFields(L& f) {
    Selectable::DeclareFields(f);
    f.Field("minValue", &Slider::_min);
    f.Field("maxValue", &Slider::_max);
    f.Field("wholeNumbers", &Slider::_wholeNumbers);
    f.Field("value", &Slider::_value);
    f.Field("direction", &Slider::_direction);
    // The bar that grows with the value, set on a template; placed when the value is next set.
    f.Field("fillRect", &Slider::_fill);
  }

 private:
  float Clamp(float v) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screenPoint);

  float _min = 0;
  float _max = 1;
  bool _wholeNumbers = false;
  float _value = 0;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Handle<RectTransform> _fill;
  Handle<RectTransform> _handle;
};

}  // namespace engine
