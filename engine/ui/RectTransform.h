#pragma once
// The rectangle of a UI element, placed relative to the rectangle of its nearest RectTransform
// ancestor (or, at the root, its canvas's screen area):
//  - anchorMin/anchorMax pick a region of the parent (0..1 on each axis);
//  - sizeDelta is the size beyond that region (the whole size when both anchors agree);
//  - anchoredPosition moves the pivot from its anchored point;
//  - pivot (0..1) is the point the element turns and scales about.
// Values are in canvas units; the canvas's scale factor turns them into screen pixels.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Camera;

class RectTransform : public Component {
 public:
  const Vector2& anchorMin() const { return _anchorMin; }
  const Vector2& anchorMax() const { return _anchorMax; }
  const Vector2& pivot() const { return _pivot; }
  const Vector2& anchoredPosition() const { return _anchoredPosition; }
  const Vector2& sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(const Vector2& v) { _anchorMin = v; }
  void SetAnchorMax(const Vector2& v) { _anchorMax = v; }
  void SetAnchors(const Vector2& min, const Vector2& max) { _anchorMin = min; _anchorMax = max; }
  void SetPivot(const Vector2& v) { _pivot = v; }
  void SetAnchoredPosition(const Vector2& v) { _anchoredPosition = v; }
  void SetSizeDelta(const Vector2& v) { _sizeDelta = v; }
  // Sizes the element to `size` along its anchors (the size delta that gives it).
  void SetSize(const Vector2& size);
  // Fills the parent: anchors 0..1, no offsets.
  void Stretch();

  // The rectangle relative to the pivot, in canvas units (x = -pivot.x * width ...).
  Rect rect() const;
  // The rectangle on screen, in pixels.
  Rect screenRect() const;
  // The nearest RectTransform above this one, or null at a canvas root.
  RectTransform* parentRect() const;
  // The canvas this element is drawn by (the nearest above it, or on it).
  Canvas* canvas() const;
  float scaleFactor() const;

  // A screen point relative to the pivot of `rect`, in its canvas units. Overlay canvases take no
  // camera (false when one is given); world-space labels lie flat on the screen, so for them the
  // camera, given or not, changes nothing. False while the rect's canvas is hidden.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& localPoint);

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("anchorMin", &RectTransform::_anchorMin);
    f.Field("anchorMax", &RectTransform::_anchorMax);
    f.Field("pivot", &RectTransform::_pivot);
    f.Field("anchoredPosition", &RectTransform::_anchoredPosition);
    f.Field("sizeDelta", &RectTransform::_sizeDelta);
  }

 private:
  // The parent's rectangle in canvas units, in the canvas's own space (origin bottom left).
  Rect ParentCanvasRect() const;
  Rect CanvasRect() const;

  Vector2 _anchorMin{0.5f};
  Vector2 _anchorMax{0.5f};
  Vector2 _pivot{0.5f};
  Vector2 _anchoredPosition{0};
  Vector2 _sizeDelta{100};
};

}  // namespace engine
