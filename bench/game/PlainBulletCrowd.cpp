/*
 * Rebuilds a game's Bullet world as a second, independent world and times its steps frame by
 * frame. RunPlainBulletCopy fixes the order: hooks off, filtered pairs gathered from the source
 * objects, objects copied, ignored pairs entered, joints copied, then two timed runs with a blast
 * between them. Copy owns the new world and what is put in it. Its map from source to copied
 * object links the stages: CopyObject fills it, while CopyJoint and the ignored pairs look objects
 * up in it.
 */
#include "bench/game/PlainBulletCrowd.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/physics/PhysicsWorld.h"

namespace bonebox::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Taking the smaller address first makes the key the same for (a, b) and (b, a), since the
// broadphase may name a pair in either order. Keys are built from addresses, so they mean
// something only while both objects live.
uint64_t PairKey(const btCollisionObject* a, const btCollisionObject* b) {
  const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return (static_cast<uint64_t>(std::min(x, y)) * 0x9E3779B97F4A7C15ull) ^ std::max(x, y);
}

// Pairs the game's filters kept apart when the copy was made.
struct IgnoredPairs : btOverlapFilterCallback {
  std::unordered_set<uint64_t> pairs;
  // An installed callback replaces Bullet's own group and mask test, so that test is repeated here
  // before the lookup.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    return !pairs.contains(PairKey(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                   static_cast<const btCollisionObject*>(p1->m_clientObject)));
  }
};

// Bullet's process-wide hooks, which the game points at its own filters, are off for the copy.
class GlobalHooksOff {
 public:
  // Construction saves and clears the three hooks and destruction puts them back. They are shared
  // by every Bullet world in the process, so no other world that relies on them may step during
  // this object's life.
  GlobalHooksOff()
      : _child(gCompoundChildShapePairCallback),
        _compounds(gCompoundCompoundChildShapePairCallback),
        _contact(gContactAddedCallback) {
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    gContactAddedCallback = nullptr;
  }
  ~GlobalHooksOff() {
    gCompoundChildShapePairCallback = _child;
    gCompoundCompoundChildShapePairCallback = _compounds;
    gContactAddedCallback = _contact;
  }

 private:
  btShapePairCallback _child;
  btShapePairCallback _compounds;
  ContactAddedCallback _contact;
};

// Turns Bullet's stored inverse inertia back into the inertia its constructor expects: (0.5, 0, 4)
// gives (2, 0, 0.25). A zero stays zero, which Bullet reads as an axis that cannot be turned.
btVector3 Inverse(const btVector3& v) {
  return btVector3(v.x() > 0 ? 1 / v.x() : 0, v.y() > 0 ? 1 / v.y() : 0, v.z() > 0 ? 1 / v.z() : 0);
}

// Member order matters: the world holds raw pointers to the four members before it, so they are
// built first and destroyed after it.
struct Copy {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  IgnoredPairs ignored;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btMotionState>> motions;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints;
  std::unordered_map<const btCollisionObject*, btCollisionObject*> of;

  ~Copy() {
    // Constraints go first, because removing one also touches the two bodies it links. After both
    // loops the world points at no object that is about to be freed.
    for (auto& c : constraints) world.removeConstraint(c.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void CopyObject(const btCollisionObject& source, const btVector3& gravity) {
    const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
    const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
    const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
    // This flag asks for the contact-added hook, which is cleared for the copy.
    const int flags = source.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    std::unique_ptr<btCollisionObject> copy;
    if (const btRigidBody* body = btRigidBody::upcast(&source)) {
      // An inverse mass of 0 means immovable and maps to mass 0, which Bullet also takes as
      // immovable; 0.05 maps to 20.
      const btScalar mass = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
      auto& motion = motions.emplace_back(std::make_unique<btDefaultMotionState>(body->getWorldTransform()));
      btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(),
                                                    const_cast<btCollisionShape*>(body->getCollisionShape()),
                                                    mass > 0 ? Inverse(body->getInvInertiaDiagLocal()) : btVector3(0, 0, 0));
      info.m_linearDamping = body->getLinearDamping();
      info.m_angularDamping = body->getAngularDamping();
      info.m_friction = body->getFriction();
      info.m_rollingFriction = body->getRollingFriction();
      info.m_spinningFriction = body->getSpinningFriction();
      info.m_restitution = body->getRestitution();
      info.m_linearSleepingThreshold = body->getLinearSleepingThreshold();
      info.m_angularSleepingThreshold = body->getAngularSleepingThreshold();
      auto rigid = std::make_unique<btRigidBody>(info);
      // The flags must be set before addRigidBody, which reads them to decide whether the body is
      // static.
      rigid->setCollisionFlags(flags);
      rigid->setLinearFactor(body->getLinearFactor());
      rigid->setAngularFactor(body->getAngularFactor());
      rigid->setLinearVelocity(body->getLinearVelocity());
      rigid->setAngularVelocity(body->getAngularVelocity());
      rigid->setCcdMotionThreshold(body->getCcdMotionThreshold());
      rigid->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
      world.addRigidBody(rigid.get(), group, mask);
      // Set after addRigidBody, which assigns the world's gravity to non-static bodies itself and
      // would overwrite an earlier value.
      rigid->setGravity(mass > 0 && !rigid->isKinematicObject() ? gravity : btVector3(0, 0, 0));
      // Forced, because the plain setter refuses to leave some states, and done last, because
      // adding a static body changes its state. Bodies asleep in the game start asleep here.
      rigid->forceActivationState(body->getActivationState());
      copy = std::move(rigid);
    } else {
      copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(const_cast<btCollisionShape*>(source.getCollisionShape()));
      copy->setWorldTransform(source.getWorldTransform());
      copy->setCollisionFlags(flags);
      copy->setFriction(source.getFriction());
      copy->setRestitution(source.getRestitution());
      world.addCollisionObject(copy.get(), group, mask);
    }
    // The raw pointer must be taken before the move below empties `copy`.
    of[&source] = copy.get();
    objects.push_back(std::move(copy));
  }

  // A 6-DoF joint with the game's frames and limits; its free angular axes get motors that hold
  // them still, as the game's drives hold a standing body.
  bool CopyJoint(const btTypedConstraint& source) {
    const auto* joint = dynamic_cast<const btGeneric6DofSpring2Constraint*>(&source);
    if (!joint) return false;
    auto a = of.find(&joint->getRigidBodyA());
    auto b = of.find(&joint->getRigidBodyB());
    // A side with no copied object is tied to Bullet's shared fixed body, which anchors the joint
    // to the world.
    btRigidBody* bodyA = a == of.end() ? &btTypedConstraint::getFixedBody() : btRigidBody::upcast(a->second);
    btRigidBody* bodyB = b == of.end() ? &btTypedConstraint::getFixedBody() : btRigidBody::upcast(b->second);
    auto* j = const_cast<btGeneric6DofSpring2Constraint*>(joint);
    auto copy = std::make_unique<btGeneric6DofSpring2Constraint>(*bodyA, *bodyB, j->getFrameOffsetA(),
                                                                 j->getFrameOffsetB(), j->getRotationOrder());
    btVector3 low, high;
    j->getLinearLowerLimit(low);
    j->getLinearUpperLimit(high);
    copy->setLinearLowerLimit(low);
    copy->setLinearUpperLimit(high);
    // `low` and `high` are reused: from here they hold the angular limits, which the loop below
    // tests.
    j->getAngularLowerLimit(low);
    j->getAngularUpperLimit(high);
    copy->setAngularLowerLimit(low);
    copy->setAngularUpperLimit(high);
    for (int axis = 0; axis < 3; ++axis) {
      // Bullet treats low above high as a free axis. Limits of -0.5 and 0.5 get a motor as well,
      // while equal limits are locked and need none.
      if (low[axis] > high[axis] || high[axis] - low[axis] > 1e-4f) {
        // Axes 3 to 5 are the angular ones. A target velocity of 0 brakes rotation but does not
        // pull the joint back to a pose.
        copy->enableMotor(3 + axis, true);
        copy->setTargetVelocity(3 + axis, 0);
        copy->setMaxMotorForce(3 + axis, 200);
      }
    }
    // The `true` turns off collisions between the two linked bodies.
    world.addConstraint(copy.get(), true);
    constraints.push_back(std::move(copy));
    return true;
  }
};

}  // namespace

PlainBulletFrames RunPlainBulletCopy(engine::PhysicsWorld& game, float frame, float step, int framesBefore, int framesAfter,
                                     const float blast[3], float blastRadius) {
  // Declared first so that it is destroyed last: the hooks return only after the copy is torn
  // down.
  GlobalHooksOff hooksOff;
  PlainBulletFrames result;
  const btDiscreteDynamicsWorld& source = game.bullet();
  Copy copy;
  copy.world.getSolverInfo() = source.getSolverInfo();
  copy.world.getPairCache()->setOverlapFilterCallback(&copy.ignored);
  const engine::Vector3 g = game.gravity();
  const btVector3 gravity(g.x, g.y, g.z);
  copy.world.setGravity(gravity);

  const btCollisionObjectArray& all = source.getCollisionObjectArray();
  // The pairs the game's filters keep apart, among those near each other now.
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> apart;
  std::vector<btVector3> mins(all.size()), maxs(all.size());
  for (int i = 0; i < all.size(); ++i) {
    all[i]->getCollisionShape()->getAabb(all[i]->getWorldTransform(), mins[i], maxs[i]);
    // Growing each box by 0.5 counts pairs up to 1 unit apart on each axis as near. Pairs farther
    // apart are not asked about, so only group and mask decide for them later.
    mins[i] -= btVector3(0.5f, 0.5f, 0.5f);
    maxs[i] += btVector3(0.5f, 0.5f, 0.5f);
  }
  // The cheap box test comes first to spare the game's filters. A pair is ignored as a whole or
  // not at all.
  for (int i = 0; i < all.size(); ++i)
    for (int j = i + 1; j < all.size(); ++j)
      if (TestAabbAgainstAabb2(mins[i], maxs[i], mins[j], maxs[j]) &&
          (!game.ObjectsMayTouch(*all[i], *all[j]) || !game.AnyChildPairMayTouch(*all[i], *all[j])))
        apart.emplace_back(all[i], all[j]);
  for (int i = 0; i < all.size(); ++i) copy.CopyObject(*all[i], gravity);
  // A pair's key needs both copies, and adding them has already paired what overlaps: the ignored
  // pairs go in now, and the pairs they name out of the pair cache.
  for (auto [a, b] : apart) {
    btCollisionObject* ca = copy.of[a];
    btCollisionObject* cb = copy.of[b];
    copy.ignored.pairs.insert(PairKey(ca, cb));
    // The filter is asked only when a pair is added, so one already in the cache would go on
    // colliding unless removed.
    copy.world.getPairCache()->removeOverlappingPair(ca->getBroadphaseHandle(), cb->getBroadphaseHandle(),
                                                     &copy.dispatcher);
  }
  result.bodies = static_cast<int>(copy.objects.size());
  // Joints wait until every object is copied; otherwise CopyJoint would miss a body and tie the
  // joint to the fixed one.
  for (int i = 0; i < source.getNumConstraints(); ++i) {
    if (copy.CopyJoint(*const_cast<btDiscreteDynamicsWorld&>(source).getConstraint(i)))
      ++result.joints;
    else
      ++result.jointsLeftOut;
  }

  // The game's cadence: frames of `frame` seconds, fixed physics steps of the game's length.
  double frameTime = 0, stepTime = 0;
  // Both clocks live outside the lambda, so leftover time carries over the blast. With frames of
  // 1/60 s and steps of 0.02 s, the first frame takes no step and the next five take one each. The
  // 1e-7 absorbs rounding, and `step` must be above zero or the loop never ends.
  const auto runFrames = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      const auto start = Clock::now();
      frameTime += frame;
      while (stepTime + step <= frameTime + 1e-7) {
        stepTime += step;
        // Zero substeps makes Bullet advance by exactly this step, without its own time
        // accumulator.
        copy.world.stepSimulation(static_cast<btScalar>(step), 0);
      }
      result.frameSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
  };
  runFrames(framesBefore);
  // The blast: every body within reach is thrown away from the centre, harder near it.
  const btVector3 centre(blast[0], blast[1], blast[2]);
  for (auto& object : copy.objects) {
    btRigidBody* body = btRigidBody::upcast(object.get());
    if (!body || body->getInvMass() <= 0 || body->isKinematicObject()) continue;
    btVector3 away = body->getCenterOfMassPosition() - centre;
    const btScalar distance = away.length();
    if (distance > blastRadius) continue;
    // A body at the centre has no direction to normalise, so it is thrown straight up.
    away = distance > 1e-3f ? away / distance : btVector3(0, 1, 0);
    // Falls linearly from 15 at the centre to 0 at the edge: at distance 2 of radius 5 the speed
    // is 9.
    const btScalar speed = 15 * (1 - distance / blastRadius);
    // A sleeping body would not move from the impulse alone.
    body->activate(true);
    // Dividing by inverse mass multiplies by mass, so light and heavy bodies gain the same
    // velocity. At speed 9, a body level with the centre gets 9 outward and 4.5 upward.
    body->applyCentralImpulse((away + btVector3(0, 0.5f, 0)) * speed / body->getInvMass());
  }
  runFrames(framesAfter);
  return result;
}

}  // namespace bonebox::bench
