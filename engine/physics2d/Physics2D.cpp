/*
 * Answers gravity and ray queries on the current engine's 2D world. Raycast turns its arguments
 * into a finite segment, and a callback object filters the fixtures Box2D offers and keeps the
 * nearest accepted hit. With no accepted hit the record stays empty and converts to false.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

using namespace physics2d_detail;

namespace {

// Box2D's tree needs a finite ray.
constexpr float kMaxRayLength = 1e5f;

class NearestHit : public b2RayCastCallback {
 public:
  NearestHit(Vector2 origin, float length, int mask) : _origin(origin), _length(length), _mask(mask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    // Returning -1 makes Box2D ignore this fixture and carry on with the ray unclipped.
    if (!c || !c->isActiveAndEnabled()) return -1;
    if ((_mask & (1 << (c->gameObject().layer() & 31))) == 0) return -1;
    if (c->isTrigger() && !Physics2D::queriesHitTriggers()) return -1;
    hit.point = ToGlm(point);
    hit.normal = ToGlm(normal);
    hit.fraction = fraction;
    // The fraction is of the clamped length: 0.25 of a 40-unit ray is a distance of 10.
    hit.distance = fraction * _length;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = &c->transform();
    return fraction;  // clip the ray: only nearer hits follow
  }
  RaycastHit2D hit;

 private:
  Vector2 _origin;
  float _length;
  int _mask;
};

}  // namespace

Vector2 Physics2D::gravity() { return PhysicsWorld2D::Current().gravity(); }
void Physics2D::SetGravity(const Vector2& g) { PhysicsWorld2D::Current().SetGravity(g); }

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
  const float len = glm::length(direction);
  // The negated comparisons are also true for NaN, so a NaN direction or distance gives an empty
  // hit.
  if (!(len > 1e-5f) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return {};
  // The default distance is infinite and would make the end point infinite or NaN.
  const float length = std::min(distance, kMaxRayLength);
  const Vector2 end = origin + direction / len * length;
  NearestHit callback(origin, length, layerMask);
  PhysicsWorld2D::Current().box2d().RayCast(&callback, ToB2(origin), ToB2(end));
  return callback.hit;
}

}  // namespace engine
