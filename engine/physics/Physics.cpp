/*
 * Answers scene queries by running Bullet's ray, sweep and contact tests on the current engine's
 * world. Each query builds a temporary shape where it needs one, then a collector that filters
 * twice: cheaply per object in needsCollision, before the narrow phase, and per collider in
 * addSingleResult. The hits are then sorted, and for overlaps also stripped of duplicates, before
 * the public methods return the first, a copy of as many as fit, or the whole list. Single-hit and
 * buffer variants share static scratch lists, so their contents last only until the next such
 * query. The settings methods just forward to the world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet needs finite end points; no level is this large.
constexpr float kMaxQueryDistance = 1e5f;

// Looked up on each call rather than cached, so a query follows whichever engine is current.
PhysicsWorld& World() { return PhysicsWorld::Of(Engine::Current()); }

// Scratch buffers reused by every query, so the buffer variants never allocate once warm.
std::vector<RaycastHit>& HitScratch() {
  // Holds one query's hits at a time: the next query through it clears them, so take what you need
  // first.
  static std::vector<RaycastHit> hits;
  return hits;
}
std::vector<Collider*>& ColliderScratch() {
  static std::vector<Collider*> colliders;
  return colliders;
}

bool Inside(const Collider& c, const Vector3& p, float radius) {
  // A point inside a collider comes back unchanged, which makes d zero. With radius 0.5, a surface
  // 0.3 away counts as inside, since 0.09 is at most 0.25. The 1e-12 floor leaves a zero radius
  // some room for rounding.
  const Vector3 d = c.ClosestPoint(p) - p;
  return glm::dot(d, d) <= std::max(radius * radius, 1e-12f);
}

RaycastHit MakeHit(Collider& c, const Vector3& point, const Vector3& normal, float distance) {
  return RaycastHit{point, glm::normalize(normal), distance, &c, c.attachedRigidbody(), &c.transform()};
}

void SortHits(std::vector<RaycastHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    // std::sort does not keep the order of equal elements, so the id decides between colliders at
    // the same distance and the result does not depend on the order Bullet reports them.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
}

// The conditions of one query, copied into its collector and asked both before and after the
// narrow phase.
struct QueryFilter {
  PhysicsWorld& world;
  int mask;
  QueryTriggerInteraction triggers;
  const Transform* skipped = nullptr;  // colliders at or under it are left out
  bool Accepts(const Collider* c) const {
    // Null is refused first, so callers may pass a failed collider lookup straight in.
    return c && world.QueryAccepts(*c, mask, triggers) && !(skipped && c->transform().IsChildOf(*skipped));
  }
  // Whether every collider of a Bullet object lies in the skipped tree (a body's colliders sit at
  // or under the body's object).
  bool SkipsWhole(const btCollisionObject* object) const {
    // Only a whole object can be dropped here. When the skipped transform is a child of a body,
    // the body's other colliders still count, so the object goes through and Accepts sorts them
    // out one by one.
    if (!skipped) return false;
    auto* proxy = static_cast<const PhysicsProxy*>(object->getUserPointer());
    if (!proxy) return false;
    // An object stands either for one collider or for a body; with neither there is no owner to
    // judge by, and the object is kept.
    const Transform* owner = proxy->collider ? &proxy->collider->transform()
                                             : proxy->body ? &proxy->body->transform() : nullptr;
    return owner && owner->IsChildOf(*skipped);
  }
};

// Bullet's narrow phase is the costly part of a query (a probe that starts inside a capsule runs
// the penetration solver), so an object whose only collider the query would drop anyway is
// dropped before it: the same answer, without the work. Objects of several colliders go through
// whole; the start-inside rule is judged early for primitives only, where it is cheap.
bool WorthTesting(const btBroadphaseProxy* proxy, const QueryFilter& filter, const Vector3& origin,
                  float insideRadius) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (filter.SkipsWhole(object)) return false;
  bool primitive = false;
  const Collider* c = PhysicsWorld::SoleColliderOf(object, primitive);
  // No sole collider means the object cannot be judged as a whole, so each hit is filtered later.
  if (!c) return true;
  if (!filter.Accepts(c)) return false;
  // A negative radius switches the start-inside rule off. Other shapes go through here and meet
  // the same rule in addSingleResult, once they are actually hit.
  return insideRadius < 0 || !primitive || !Inside(*c, origin, insideRadius);
}
// Overlaps have no start-inside rule.
constexpr float kNoInsideRule = -1;

// Collects every accepted hit along a ray. It never lowers m_closestHitFraction, so Bullet does
// not shorten the ray after a hit. The flags also make triangles seen from behind let the ray
// pass.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(QueryFilter filter, Vector3 origin, Vector3 dir, float length, std::vector<RaycastHit>& out)
      : _filter(filter), _origin(origin), _dir(dir), _length(length), _out(out) {
    // GJK: the default sub-simplex cast misses large boxes from just above their surface.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) &&
           WorthTesting(proxy, _filter, _origin, 0);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child's index in m_triangleIndex; a plain shape has
    // no shape info, hence -1.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    if (!_filter.Accepts(c) || Inside(*c, _origin, 0)) return m_closestHitFraction;
    // A local normal needs only the object's rotation, not its position.
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a length of 20 is a distance of 5.
    const float distance = _length * r.m_hitFraction;
    _out.push_back(MakeHit(*c, _origin + _dir * distance, ToGlm(n), distance));
    return m_closestHitFraction;  // keep going: every hit is wanted
  }

 private:
  QueryFilter _filter;
  Vector3 _origin, _dir;
  float _length;
  std::vector<RaycastHit>& _out;
};

// The ray collector's counterpart for a moving convex shape, with a radius around the start within
// which colliders are skipped.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(QueryFilter filter, Vector3 origin, Vector3 dir, float length, float insideRadius,
                 std::vector<RaycastHit>& out)
      : _filter(filter), _origin(origin), _dir(dir), _length(length), _insideRadius(insideRadius), _out(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) && WorthTesting(proxy, _filter, _origin, _insideRadius);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
    // A fraction of 0 means the shape already touches the collider at the start. This catches what
    // the radius test around the origin misses, such as contact at the far end of a long box.
    if (!_filter.Accepts(c) || r.m_hitFraction <= 0 || Inside(*c, _origin, _insideRadius)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet's sweep gives this point in world space despite its name, so it is not transformed.
    // The distance is how far the shape travelled, not how far the contact lies from the origin.
    _out.push_back(MakeHit(*c, ToGlm(r.m_hitPointLocal), ToGlm(n), _length * r.m_hitFraction));
    return m_closestHitFraction;
  }

 private:
  QueryFilter _filter;
  Vector3 _origin, _dir;
  float _length, _insideRadius;
  std::vector<RaycastHit>& _out;
};

// Gathers the collider behind each contact with the probe. A collider touching at several points
// is added several times, and OverlapHits removes the repeats.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(QueryFilter filter, const btCollisionObject& self, std::vector<Collider*>& out)
      : _filter(filter), _self(self), _out(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The zero origin is a placeholder: with no inside rule it is never read.
    return ContactResultCallback::needsCollision(proxy) &&
           WorthTesting(proxy, _filter, Vector3(0), kNoInsideRule);
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may hand over the pair in either order, so both the other object and its index have
    // to be picked by side.
    const bool selfFirst = w0->getCollisionObject() == &_self;
    const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
    // A shape that carries its collider answers directly; otherwise the child index finds it
    // through the object.
    Collider* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
    if (!c) c = PhysicsWorld::ColliderOf(other->getCollisionObject(), selfFirst ? index1 : index0);
    if (_filter.Accepts(c)) _out.push_back(c);
    return 0;
  }

 private:
  QueryFilter _filter;
  const btCollisionObject& _self;
  std::vector<Collider*>& _out;
};

// Every hit of a ray, sorted, into `hits`.
void RayHits(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, QueryTriggerInteraction q,
             std::vector<RaycastHit>& hits) {
  // Cleared before the early return, so an unusable direction or distance reads as a miss and not
  // as the previous query's hits.
  hits.clear();
  const float len = glm::length(direction);
  if (len < 1e-5f || maxDistance <= 0) return;
  // Unit length keeps distances in world units: directions (0,0,1) and (0,0,5) give the same hits.
  const Vector3 dir = direction / len;
  // The default kInfinity is cut to 100000 here, which keeps the end point finite.
  const float length = std::min(maxDistance, kMaxQueryDistance);
  PhysicsWorld& world = World();
  RayCollector collector({world, mask, q}, origin, dir, length, hits);
  world.bullet().rayTest(ToBt(origin), ToBt(origin + dir * length), collector);
  SortHits(hits);
}

// Sweeps a convex shape whose centre starts at `origin`, with the same early outs and length limit
// as RayHits. The shape only has to outlive the call.
void SweepHits(const btConvexShape& shape, const Vector3& origin, const Quaternion& orientation,
               const Vector3& direction, float maxDistance, float insideRadius, int mask, QueryTriggerInteraction q,
               std::vector<RaycastHit>& hits, const Transform* skipped = nullptr) {
  hits.clear();
  const float len = glm::length(direction);
  if (len < 1e-5f || maxDistance <= 0) return;
  const Vector3 dir = direction / len;
  const float length = std::min(maxDistance, kMaxQueryDistance);
  PhysicsWorld& world = World();
  SweepCollector collector({world, mask, q, skipped}, origin, dir, length, insideRadius, hits);
  // Both poses share one orientation, so the shape slides without turning.
  world.bullet().convexSweepTest(&shape, ToBt(origin, orientation), ToBt(origin + dir * length, orientation), collector);
  SortHits(hits);
}

bool First(std::vector<RaycastHit>& hits, RaycastHit& hit) {
  // Relies on the list being sorted nearest first. A miss overwrites `hit` too, so no stale
  // collider stays in it.
  hit = hits.empty() ? RaycastHit{} : hits.front();
  return !hits.empty();
}

void OverlapHits(btCollisionShape& shape, const Vector3& position, const Quaternion& orientation, int mask,
                 QueryTriggerInteraction q, std::vector<Collider*>& out) {
  out.clear();
  PhysicsWorld& world = World();
  // The probe is never added to the world; it only lends the shape a pose for this one test.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(position, orientation));
  OverlapCollector collector({world, mask, q}, probe, out);
  world.bullet().contactTest(&probe, collector);
  // Sorting brings repeats together, as std::unique drops only neighbours: ids 7, 3, 7 become 3,
  // 7, 7 and then 3, 7.
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// A capsule shape between two sphere centres, and the pose that lines it up.
Quaternion CapsuleOrientation(const Vector3& p0, const Vector3& p1) {
  const Vector3 axis = p1 - p0;
  const float len = glm::length(axis);
  // With both centres in one place the capsule is a sphere, so any orientation will do, and
  // dividing by the length is avoided.
  if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
  // Bullet's capsule stands along Y, so this is the turn from Y to the axis.
  const btQuaternion q = shortestArcQuat(btVector3(0, 1, 0), ToBt(axis / len));
  return ToGlm(q);
}

// A sphere or box swept along `direction`; a cast skips what it starts inside (the sphere's
// radius, the box's smallest half extent).
void SphereSweep(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                 QueryTriggerInteraction q, std::vector<RaycastHit>& hits, const Transform* skipped = nullptr) {
  // The floor keeps a zero radius from making an empty shape; the start-inside rule still gets the
  // radius as given.
  btSphereShape shape(std::max(radius, 1e-4f));
  SweepHits(shape, origin, Quaternion(1, 0, 0, 0), direction, maxDistance, radius, mask, q, hits, skipped);
}

void BoxSweep(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, const Vector3& direction,
              float maxDistance, int mask, QueryTriggerInteraction q, std::vector<RaycastHit>& hits,
              const Transform* skipped = nullptr) {
  // Each half extent loses its sign and gets a small floor, so a flat box such as (1, 0, 1) still
  // has some thickness.
  btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
  // The inside rule measures a sphere around the centre, and the smallest half extent gives the
  // largest one that fits: (0.5, 1, 2) gives 0.5.
  const float inside = std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
  SweepHits(shape, center, orientation, direction, maxDistance, inside, mask, q, hits, skipped);
}

// The buffer variants: as many as fit, in the order found.
template <typename T>
int CopyOut(const std::vector<T>& found, std::span<T> results) {
  // Five found with room for three writes three and returns 3. Slots past the count keep their old
  // contents.
  const size_t n = std::min(found.size(), results.size());
  std::copy_n(found.begin(), n, results.begin());
  return static_cast<int>(n);
}

}  // namespace

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { World().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return World().GetIgnoreCollision(a, b); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  // The whole ray is collected and sorted even for one hit; the nearest is then taken from the
  // front.
  RayHits(origin, direction, maxDistance, layerMask, q, HitScratch());
  return First(HitScratch(), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  // Same search as the overload above, with the hit itself thrown away.
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  // A list of its own, because it is handed to the caller and must survive later queries.
  std::vector<RaycastHit> hits;
  RayHits(origin, direction, maxDistance, layerMask, q, hits);
  return hits;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
  RayHits(origin, direction, maxDistance, layerMask, q, HitScratch());
  return CopyOut(HitScratch(), results);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q, const Transform* skipped) {
  // `skipped` goes down to the filter, so those colliders are dropped before any narrow-phase
  // work.
  SphereSweep(origin, radius, direction, maxDistance, layerMask, q, HitScratch(), skipped);
  return First(HitScratch(), hit);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction q) {
  SphereSweep(origin, radius, direction, maxDistance, layerMask, q, HitScratch());
  return CopyOut(HitScratch(), results);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  SphereSweep(origin, radius, direction, maxDistance, layerMask, q, hits);
  return hits;
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask, QueryTriggerInteraction q,
                      const Transform* skipped) {
  BoxSweep(center, halfExtents, orientation, direction, maxDistance, layerMask, q, HitScratch(), skipped);
  return First(HitScratch(), hit);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  BoxSweep(center, halfExtents, orientation, direction, maxDistance, layerMask, q, hits);
  return hits;
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // Bullet's height is the distance between the sphere centres, without the caps: centres 2 apart
  // with radius 0.5 give height 2 and an overall length of 3.
  btCapsuleShape shape(std::max(radius, 1e-4f), glm::length(point2 - point1));
  // The pose sits halfway between the centres, and the start-inside radius is measured from that
  // midpoint.
  SweepHits(shape, (point1 + point2) * 0.5f, CapsuleOrientation(point1, point2), direction, maxDistance, radius,
            layerMask, q, HitScratch());
  return First(HitScratch(), hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  btSphereShape shape(std::max(radius, 1e-4f));
  std::vector<Collider*> out;
  OverlapHits(shape, position, Quaternion(1, 0, 0, 0), layerMask, q, out);
  return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction q) {
  btSphereShape shape(std::max(radius, 1e-4f));
  // Colliders have a scratch list apart from the hits, so an overlap leaves the last cast's
  // results alone.
  OverlapHits(shape, position, Quaternion(1, 0, 0, 0), layerMask, q, ColliderScratch());
  return CopyOut(ColliderScratch(), results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
  btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
  std::vector<Collider*> out;
  OverlapHits(shape, center, orientation, layerMask, q, out);
  return out;
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                       QueryTriggerInteraction q) {
  btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
  // Every overlap is collected and sorted, though only whether there is one matters.
  std::vector<Collider*>& found = ColliderScratch();
  OverlapHits(shape, center, orientation, layerMask, q, found);
  return !found.empty();
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius, int layerMask,
                                               QueryTriggerInteraction q) {
  btCapsuleShape shape(std::max(radius, 1e-4f), glm::length(point1 - point0));
  std::vector<Collider*> out;
  // Placed at the midpoint and turned like CapsuleCast's shape, but tested where it stands.
  OverlapHits(shape, (point0 + point1) * 0.5f, CapsuleOrientation(point0, point1), layerMask, q, out);
  return out;
}

}  // namespace engine
