#pragma once
// An axis-aligned rectangle in UI space: pixels (or canvas units), origin bottom left, y up.
#include "engine/math/Types.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges included, so neighbouring cells both answer for the seam.
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  // The overlap of the two; zero-sized where they do not meet.
  Rect Intersection(const Rect& o) const {
    const Vector2 low = glm::max(min(), o.min());
    return MinMax(low, glm::max(low, glm::min(max(), o.max())));
  }
  static Rect MinMax(const Vector2& min, const Vector2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
