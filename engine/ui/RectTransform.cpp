/*
 * Works out where a UI element lies by resolving its anchors, offsets and pivot against its
 * ancestors. CanvasRect and ParentCanvasRect call each other up the hierarchy until a canvas
 * supplies the root rectangle. Nothing is cached, so a query reflects the current values of the
 * whole chain and costs a walk up it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  if (gameObject().GetComponent<Canvas>()) return nullptr;  // a canvas roots its own space
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

float RectTransform::scaleFactor() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

Rect RectTransform::ParentCanvasRect() const {
  if (RectTransform* parent = parentRect()) return parent->CanvasRect();
  if (Canvas* c = canvas()) return c->rootRect();
  return {};
}

Rect RectTransform::CanvasRect() const {
  // A canvas root covers what its canvas gives it (the screen, or a world-space label's rectangle).
  if (Canvas* c = gameObject().GetComponent<Canvas>()) return c->rootRect();
  const Rect parent = ParentCanvasRect();
  // With a parent of 800x600 at the origin, both anchors at 0.5, a size delta of 100, pivot 0.5
  // and anchored position (10, 0), both anchor points are (400, 300), the pivot lands on (410,
  // 300) and the corner on (360, 250).
  const Vector2 anchorLow = parent.min() + parent.size() * _anchorMin;
  const Vector2 anchorHigh = parent.min() + parent.size() * _anchorMax;
  const Vector2 size = (anchorHigh - anchorLow) + _sizeDelta;
  const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
  const Vector2 min = pivotPoint - size * _pivot;
  return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  const Rect r = CanvasRect();
  return {-_pivot.x * r.width, -_pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::screenRect() const {
  const Rect r = CanvasRect();
  const float s = scaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::SetSize(const Vector2& size) {
  const Rect parent = ParentCanvasRect();
  // Inverts the size step of CanvasRect: anchors 0.25 to 0.75 of an 800 wide parent span 400, so a
  // size of 500 stores 100. With the anchors apart, a later parent resize changes the size again.
  _sizeDelta = size - parent.size() * (_anchorMax - _anchorMin);
}

void RectTransform::Stretch() {
  _anchorMin = Vector2(0);
  _anchorMax = Vector2(1);
  _sizeDelta = Vector2(0);
  _anchoredPosition = Vector2(0);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                       const Camera* camera, Vector2& localPoint) {
  const Canvas* c = rect.canvas();
  const bool worldSpace = c && c->renderMode() == RenderMode::WorldSpace;
  if ((camera && !worldSpace) || (c && !c->isVisible())) return false;
  const Rect r = rect.CanvasRect();
  const Vector2 pivotPoint = r.min() + r.size() * rect._pivot;
  // Pixels become canvas units before the pivot is subtracted. True does not mean the point is
  // inside the rectangle.
  localPoint = screenPoint / rect.scaleFactor() - pivotPoint;
  return true;
}

}  // namespace engine
