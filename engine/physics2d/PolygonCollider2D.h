#pragma once
// A convex polygon from its points (object space, around the offset). Box2D takes 3 to 8 points
// and builds their convex hull; other counts are refused with a log line and give no shape.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);

  template <class L>
  static void DeclareFields(L& f) {
    Collider2D::DeclareFields(f);
    f.Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
  }

 protected:
  void BuildShapes(const Vector2& scale, const b2Transform& place, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
