/*
 * Turns a list of object-space points into one Box2D polygon shape. BuildShapes checks the count,
 * then that the coordinates are finite, then the area, and appends to the output after the last
 * check, so a refusal leaves the caller's list as it was. SetPoints stores its points unchecked;
 * bad ones are refused at build time.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <cmath>

#include <box2d/b2_polygon_shape.h>

#include "engine/physics2d/Box2DMath.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::PolygonCollider2D, "engine.PolygonCollider2D")

namespace engine {

using namespace physics2d_detail;

namespace {

// Box2D asserts on hulls without area; such points are refused here first.
bool EnclosesArea(const b2Vec2* v, size_t n) {
  // The cross product is twice a triangle's area, so (0,0), (1,0), (2,0) gives 0; one triple above
  // the threshold is enough.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k)
        if (std::abs(b2Cross(v[j] - v[i], v[k] - v[i])) > 4 * b2_linearSlop * b2_linearSlop) return true;
  return false;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Vector2& scale, const b2Transform& place,
                                    std::vector<std::unique_ptr<b2Shape>>& out) const {
  // The upper limit also keeps the loop below inside the fixed-size vertices array.
  if (_points.size() < 3 || _points.size() > b2_maxPolygonVertices) {
    log::Warningf("PolygonCollider2D on \"{}\": needs 3 to {} points, has {}; no shape", gameObject().name(),
                  b2_maxPolygonVertices, _points.size());
    return;
  }
  for (const Vector2& p : _points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      log::Warningf("PolygonCollider2D on \"{}\": a point is not a number; no shape", gameObject().name());
      return;
    }
  b2Vec2 vertices[b2_maxPolygonVertices];
  // The offset is scaled with the point: offset (1,0), point (0.5,0) and scale (2,2) give (3,0)
  // before placement.
  for (size_t i = 0; i < _points.size(); ++i) vertices[i] = b2Mul(place, ToB2((offset() + _points[i]) * scale));
  if (!EnclosesArea(vertices, _points.size())) {
    log::Warningf("PolygonCollider2D on \"{}\": the points enclose no area; no shape", gameObject().name());
    return;
  }
  auto shape = std::make_unique<b2PolygonShape>();
  shape->Set(vertices, static_cast<int32>(_points.size()));
  out.push_back(std::move(shape));
}

}  // namespace engine
