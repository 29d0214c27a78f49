/*
 * Builds a circle collider's single Box2D shape in body space, and asks for a rebuild through
 * ShapeChanged when the radius is set.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>

#include "engine/physics2d/Box2DMath.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::CircleCollider2D, "engine.CircleCollider2D")

namespace engine {

using namespace physics2d_detail;

void CircleCollider2D::SetRadius(float radius) {
  _radius = std::isfinite(radius) ? std::abs(radius) : 0.5f;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Vector2& scale, const b2Transform& place,
                                   std::vector<std::unique_ptr<b2Shape>>& out) const {
  auto shape = std::make_unique<b2CircleShape>();
  // Radius 0.5 at scale (2, -3) gives 1.5; a zero radius or scale is raised to b2_linearSlop.
  shape->m_radius = std::max(_radius * std::max(std::abs(scale.x), std::abs(scale.y)), b2_linearSlop);
  shape->m_p = b2Mul(place, ToB2(offset() * scale));
  out.push_back(std::move(shape));
}

}  // namespace engine
