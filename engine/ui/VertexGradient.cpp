#include "engine/ui/VertexGradient.h"

namespace engine {

Color VertexGradient::ColorAt(const Rect& rect, const Vector2& point) const {
  float t = 0;
  if (_direction == GradientDirection::Vertical) {
    // From the top edge down.
    t = rect.height > 0 ? (rect.y + rect.height - point.y) / rect.height : 0;
  } else {
    t = rect.width > 0 ? (point.x - rect.x) / rect.width : 0;
  }
  return Color::Lerp(_from, _to, t);  // clamps t
}

}  // namespace engine
