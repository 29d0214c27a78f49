/*
 * Answers whether something outside the character may meet a muscle during the coming step.
 * AnythingNear sweeps each muscle's broadphase bounds by its target's motion and runs one
 * broadphase query over their union. Finder then judges the candidates: a body by its swept bounds
 * and the collision filters, a static collider by a contact test once the bounds overlap. The
 * first hit settles the answer.
 */
#include "engine/puppet/MuscleSurroundings.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

namespace {

struct Box {
  btVector3 min, max;
  bool Overlaps(const Box& o) const {
    return min.x() <= o.max.x() && o.min.x() <= max.x() && min.y() <= o.max.y() && o.min.y() <= max.y() &&
           min.z() <= o.max.z() && o.min.z() <= max.z();
  }
  void Grow(float by) {
    min -= btVector3(by, by, by);
    max += btVector3(by, by, by);
  }
  // Stretches the box only towards the motion, so it covers both start and end: d.x = 0.1 raises
  // max.x by 0.1 and leaves min.x alone.
  void Sweep(const btVector3& d) {
    min += btVector3(std::min(d.x(), 0.0f), std::min(d.y(), 0.0f), std::min(d.z(), 0.0f));
    max += btVector3(std::max(d.x(), 0.0f), std::max(d.y(), 0.0f), std::max(d.z(), 0.0f));
  }
};

struct MuscleBox {
  const btCollisionObject* object;
  Box box;
  bool foot;
};

class TouchingStatic : public btCollisionWorld::ContactResultCallback {
 public:
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    // Penetration gives a negative distance, so it counts as touching too.
    if (p.getDistance() <= MuscleSurroundings::kStaticMargin) touching = true;
    return 0;
  }
};

class Finder : public btBroadphaseAabbCallback {
 public:
  Finder(PhysicsWorld& world, const std::vector<MuscleBox>& muscles, Transform& root, float dt)
      : _world(world), _muscles(muscles), _root(root), _dt(dt) {}
  bool found = false;

  bool process(const btBroadphaseProxy* proxy) override {
    // Once something is found, later candidates skip the costlier tests.
    if (found) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* owner = object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
    if (!owner || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return true;
    found = owner->body ? BodyNear(*object, *owner->body, Box{proxy->m_aabbMin, proxy->m_aabbMax})
                        : owner->collider && StaticNear(*object, *owner->collider, Box{proxy->m_aabbMin, proxy->m_aabbMax});
    return true;
  }

 private:
  bool Own(GameObject& object) const { return &object.transform().root() == &_root; }

  bool BodyNear(const btCollisionObject& object, Rigidbody& body, Box box) {
    if (!body.detectCollisions()) return false;
    if (const btRigidBody* rigid = btRigidBody::upcast(&object)) box.Sweep(rigid->getLinearVelocity() * _dt);
    box.Grow(MuscleSurroundings::kBodyMargin);
    bool own = false, checked = false;
    for (const MuscleBox& m : _muscles) {
      if (m.object == &object) return false;
      if (!m.box.Overlaps(box)) continue;
      // Ownership is looked up at the first overlap and kept for the remaining muscles, so distant
      // bodies never pay for it.
      if (!checked) {
        checked = true;
        own = Own(body.gameObject());
      }
      if (own) return false;
      if (_world.AnyChildPairMayTouch(*m.object, object)) return true;
    }
    return false;
  }

  // Overlapping bounds only select the pairs to test: the box of a large mesh can enclose a muscle
  // that is far from its surface.
  bool StaticNear(const btCollisionObject& object, Collider& collider, Box box) {
    box.Grow(MuscleSurroundings::kStaticMargin);
    for (const MuscleBox& m : _muscles) {
      if (m.foot || !m.box.Overlaps(box)) continue;
      if (Own(collider.gameObject()) || !_world.AnyChildPairMayTouch(*m.object, object)) return false;
      TouchingStatic test;
      // Without this threshold Bullet would leave out pairs that are still apart, and a wall 1 cm
      // away would go unnoticed.
      test.m_closestDistanceThreshold = MuscleSurroundings::kStaticMargin;
      _world.bullet().contactPairTest(const_cast<btCollisionObject*>(m.object), const_cast<btCollisionObject*>(&object),
                                      test);
      if (test.touching) return true;
    }
    return false;
  }

  PhysicsWorld& _world;
  const std::vector<MuscleBox>& _muscles;
  Transform& _root;
  float _dt;
};

}  // namespace

bool MuscleSurroundings::AnythingNear(const std::vector<Muscle>& muscles, Transform& characterRoot, float dt) {
  // Kept between calls to reuse its storage; Finder only borrows it for the query.
  thread_local std::vector<MuscleBox> boxes;
  boxes.clear();
  // Starts inverted, so the first muscle's bounds replace both corners.
  Box all{btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT)};
  for (const Muscle& m : muscles) {
    const Rigidbody* body = m.body();
    const btRigidBody* rigid = body ? body->bulletBody() : nullptr;
    if (!rigid || !rigid->getBroadphaseHandle()) continue;
    Box box{rigid->getBroadphaseHandle()->m_aabbMin, rigid->getBroadphaseHandle()->m_aabbMax};
    box.Sweep(ToBt(m.targetVelocity * dt));
    boxes.push_back({rigid, box, m.group == MuscleGroup::Foot});
    all.min.setMin(box.min);
    all.max.setMax(box.max);
  }
  // The union is still inverted here, so it must not reach the query.
  if (boxes.empty()) return false;
  PhysicsWorld& world = PhysicsWorld::Of(characterRoot.gameObject());
  // The broadphase knows other bodies by their unswept bounds, so the query must reach out to
  // where they start. A body 0.85 m away at 40 m/s sweeps 0.8 m in a 0.02 s step; with the 0.1 m
  // margin it overlaps.
  all.Grow(kReach);
  Finder finder(world, boxes, characterRoot, dt);
  world.bullet().getBroadphase()->aabbTest(all.min, all.max, finder);
  return finder.found;
}

}  // namespace engine
