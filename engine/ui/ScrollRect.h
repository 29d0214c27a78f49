#pragma once
// Scrollbars and scroll views.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A bar whose handle covers `size` of its length, at `value` (0..1) along it.
class Scrollbar : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  float value() const { return _value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return _size; }
  void SetSize(float s);
  // 0 for continuous values; otherwise values snap to that many steps.
  int numberOfSteps() const { return _steps; }
  void SetNumberOfSteps(int n) { _steps = n < 0 ? 0 : n; }
  Direction direction() const { return _direction; }
  void SetDirection(Direction d) { _direction = d; }
  void SetHandleRect(RectTransform* rect);

  UiEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screenPoint);

  float _value = 0;
  float _size = 0.2f;
  int _steps = 0;
  Direction _direction = Direction::LeftToRight;
  Handle<RectTransform> _handle;
};

// Shows part of a larger content rect through its own rect, moved by dragging or scrolling.
// normalizedPosition is (0, 0) at the bottom left of the content, (1, 1) at the top right.
// Everything under the view is drawn and hit only inside the view's rect, so content scrolled
// out of it neither shows over its neighbours nor takes their clicks.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
 public:
  // The enabled scroll view on `object` that clips what lies under it, or null.
  static const ScrollRect* Clipping(const GameObject& object);

  void SetContent(RectTransform* content) { _content = content; }
  RectTransform* content() const { return _content.Get(); }
  bool horizontal() const { return _horizontal; }
  void SetHorizontal(bool v) { _horizontal = v; }
  bool vertical() const { return _vertical; }
  void SetVertical(bool v) { _vertical = v; }
  // Canvas units moved per scroll notch (one notch reads 120).
  void SetScrollSensitivity(float s) { _sensitivity = s; }
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& position);

  UiEvent<Vector2> onValueChanged;

  void OnDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("content", &ScrollRect::_content);
    f.Field("horizontal", &ScrollRect::_horizontal);
    f.Field("vertical", &ScrollRect::_vertical);
    f.Field("scrollSensitivity", &ScrollRect::_sensitivity);
  }

 private:
  // Moves the content by `delta` canvas units, kept inside the view.
  void MoveContent(const Vector2& delta);
  // How far the content can move on each axis (zero where it fits).
  Vector2 Range() const;
  void SyncScrollbars();

  Handle<RectTransform> _content;
  Handle<Scrollbar> _horizontalBar;
  Handle<Scrollbar> _verticalBar;
  bool _horizontal = true;
  bool _vertical = true;
  float _sensitivity = 1.0f / 12.0f;
  bool _syncing = false;
};

}  // namespace engine
