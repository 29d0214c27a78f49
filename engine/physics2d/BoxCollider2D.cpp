/*
 * Turns a size and an offset into one Box2D polygon in body space; setting the size goes through
 * ShapeChanged, which rebuilds the fixtures while the collider is in a world.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_polygon_shape.h>

#include "engine/physics2d/Box2DMath.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::BoxCollider2D, "engine.BoxCollider2D")

namespace engine {

using namespace physics2d_detail;

void BoxCollider2D::SetSize(const Vector2& size) {
  _size = Vector2(std::isfinite(size.x) ? std::abs(size.x) : 1, std::isfinite(size.y) ? std::abs(size.y) : 1);
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Vector2& scale, const b2Transform& place,
                                std::vector<std::unique_ptr<b2Shape>>& out) const {
  // Size 2 at scale -3 gives half extent 3; a zero size or scale is raised to b2_linearSlop, so
  // the polygon keeps an area.
  const Vector2 half = glm::max(glm::abs(_size * scale) * 0.5f, Vector2(b2_linearSlop));
  const Vector2 centre = offset() * scale;
  auto shape = std::make_unique<b2PolygonShape>();
  shape->SetAsBox(half.x, half.y, b2Mul(place, ToB2(centre)), place.q.GetAngle());
  out.push_back(std::move(shape));
}

}  // namespace engine
