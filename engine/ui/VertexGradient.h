#pragma once
// Recolours what the graphic on its object draws, vertex by vertex: each vertex's colour is
// multiplied by a blend of two colours across the graphic's rectangle, by where the vertex lies
// (top to bottom, or left to right). On white text this gives gradient lettering; on an image, a
// shaded panel. The drawing layer applies it to the range of draw-list vertices the graphic just
// drew, so it needs no mesh of its own.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class GradientDirection { Vertical, Horizontal };

class VertexGradient : public Component {
 public:
  // Vertical: `from` at the top, `to` at the bottom. Horizontal: `from` at the left, `to` at the right.
  const Color& from() const { return _from; }
  const Color& to() const { return _to; }
  void SetColors(const Color& from, const Color& to) {
    _from = from;
    _to = to;
  }
  GradientDirection direction() const { return _direction; }
  void SetDirection(GradientDirection d) { _direction = d; }

  // The colour that multiplies a vertex at `point` (screen pixels, y up) of a graphic drawn in
  // `rect` (screen pixels); points outside the rectangle take the nearer end's colour.
  Color ColorAt(const Rect& rect, const Vector2& point) const;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("from", &VertexGradient::_from);
    f.Field("to", &VertexGradient::_to);
    f.Field("direction", &VertexGradient::_direction);
  }

 private:
  Color _from = Color::white;
  Color _to = Color::black;
  GradientDirection _direction = GradientDirection::Vertical;
};

}  // namespace engine
