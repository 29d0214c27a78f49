/*
 * Moves a content rectangle behind a view and keeps scrollbars in step with it. Drags, scroll
 * steps, bar changes and SetNormalizedPosition all end in MoveContent, which shifts the content's
 * anchored position, pulls it back into range, then updates the bars and raises the event. The
 * position is not stored but derived from the two rectangles. A bar, in turn, keeps its own value
 * and places its handle through anchors.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---------------------------------------------------------------- scrollbar

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Snaps to evenly spaced values including both ends: with 5 steps, 0.3 becomes round(1.2) / 4 =
  // 0.25. The divisor is one less than the step count, hence the need for at least 2.
  if (_steps > 1) v = std::round(v * static_cast<float>(_steps - 1)) / static_cast<float>(_steps - 1);
  // Compared after clamping and snapping, so a drag that stays within one step raises nothing.
  const bool changed = v != _value;
  _value = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(_value);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
  _size = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  _handle = rect;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = _handle.Get();
  if (!handle) return;
  const int axis = _direction == Direction::LeftToRight ? 0 : 1;
  Vector2 min(0), max(1);
  // The handle travels only the part of the bar it doesn't cover: value 0.5 with size 0.2 gives
  // anchors 0.4 to 0.6.
  min[axis] = _value * (1 - _size);
  max[axis] = min[axis] + _size;
  handle->SetAnchors(min, max);
}

void Scrollbar::SetFromPointer(const Vector2& screenPoint) {
  if (!IsInteractable()) return;
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->screenRect();
  const bool horizontal = _direction == Direction::LeftToRight;
  // A bar 200 pixels wide at x 100 with size 0.2 has 160 pixels of travel starting at 120, so a
  // pointer at 200 gives 0.5. A handle that fills the bar leaves no travel to divide by.
  const float length = (horizontal ? r.width : r.height) * (1 - _size);
  if (length <= 0) return;
  // The handle's centre follows the pointer.
  const float start = (horizontal ? r.x + r.width * _size / 2 : r.y + r.height * _size / 2);
  SetValue(((horizontal ? screenPoint.x : screenPoint.y) - start) / length);
}

void Scrollbar::OnPointerDown(PointerEventData& data) { SetFromPointer(data.position); }
void Scrollbar::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

// ---------------------------------------------------------------- scroll rect

const ScrollRect* ScrollRect::Clipping(const GameObject& object) {
  const auto* view = object.GetComponent<ScrollRect>();
  // Without a RectTransform there is no rectangle to clip to, so such a view doesn't count.
  return view && view->enabled() && object.GetComponent<RectTransform>() ? view : nullptr;
}

Vector2 ScrollRect::Range() const {
  RectTransform* content = _content.Get();
  RectTransform* view = gameObject().GetComponent<RectTransform>();
  if (!content || !view) return Vector2(0);
  return glm::max(content->rect().size() - view->rect().size(), Vector2(0));
}

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* content = _content.Get();
  RectTransform* view = gameObject().GetComponent<RectTransform>();
  if (!content || !view) return Vector2(0);
  const Vector2 range = Range();
  const float s = view->scaleFactor();
  const Rect c = content->screenRect(), v = view->screenRect();
  // How far the content's bottom-left has moved below and left of the view's.
  Vector2 out(0);
  // An axis on which the content fits reads 0, which also avoids dividing by a zero range.
  for (int axis = 0; axis < 2; ++axis)
    out[axis] = range[axis] > 0 ? std::clamp((v.min()[axis] - c.min()[axis]) / s / range[axis], 0.0f, 1.0f) : 0.0f;
  return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
  const Vector2 target = glm::clamp(position, Vector2(0), Vector2(1));
  const Vector2 current = normalizedPosition();
  // Current minus target, because a higher position means the content sits lower: going from 0.25
  // to 0.75 over a range of 200 moves it by -100.
  MoveContent((current - target) * Range());
}

void ScrollRect::MoveContent(const Vector2& delta) {
  RectTransform* content = _content.Get();
  if (!content) return;
  Vector2 d = delta;
  if (!_horizontal) d.x = 0;
  if (!_vertical) d.y = 0;
  // Taken before the move so that a push against an end, which is fully pulled back, raises no
  // event.
  const Vector2 before = normalizedPosition();
  content->SetAnchoredPosition(content->anchoredPosition() + d);
  // Keep inside: pull back whatever went past either end.
  const Vector2 range = Range();
  RectTransform* view = gameObject().GetComponent<RectTransform>();
  const float s = view ? view->scaleFactor() : 1;
  if (view) {
    const Rect c = content->screenRect(), v = view->screenRect();
    Vector2 fix(0);
    for (int axis = 0; axis < 2; ++axis) {
      // With a range of 300, a value of 320 gives a fix of 20, which brings it back to 300. Where
      // the content fits, the range is 0 and the content is pinned to the view's bottom left. The
      // fix also applies to an axis whose scrolling is switched off.
      const float moved = (v.min()[axis] - c.min()[axis]) / s;  // 0..range when inside
      if (moved < 0) fix[axis] = moved;
      else if (moved > range[axis]) fix[axis] = moved - range[axis];
    }
    content->SetAnchoredPosition(content->anchoredPosition() + fix);
  }
  const Vector2 after = normalizedPosition();
  if (after != before) {
    SyncScrollbars();
    onValueChanged.Invoke(after);
  }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  _horizontalBar = bar;
  if (bar)
    bar->onValueChanged.AddListener([h = Handle<ScrollRect>(this)](float v) {
      // Passing the current y back leaves that axis where it is. The _syncing test ignores changes
      // that SyncScrollbars itself made.
      if (h && !h->_syncing) h->SetNormalizedPosition(Vector2(v, h->normalizedPosition().y));
    });
  SyncScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  _verticalBar = bar;
  if (bar)
    bar->onValueChanged.AddListener([h = Handle<ScrollRect>(this)](float v) {
      if (h && !h->_syncing) h->SetNormalizedPosition(Vector2(h->normalizedPosition().x, v));
    });
  SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
  // SetValue notifies, so the bars' other listeners hear of the move. Without the flag, this
  // view's own listener would move the content again, for instance to a stepped bar's snapped
  // value.
  _syncing = true;
  const Vector2 p = normalizedPosition();
  if (Scrollbar* h = _horizontalBar.Get()) h->SetValue(p.x);
  if (Scrollbar* v = _verticalBar.Get()) v->SetValue(p.y);
  _syncing = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = gameObject().GetComponent<RectTransform>();
  // The drag arrives in pixels: 30 pixels at scale factor 2 move the content 15 units.
  MoveContent(data.delta / (view ? view->scaleFactor() : 1.0f));
}

void ScrollRect::OnScroll(PointerEventData& data) {
  // Scrolling up shows what is above: the content moves down.
  MoveContent(Vector2(data.scrollDelta.x, -data.scrollDelta.y) * _sensitivity);
}

}  // namespace engine
