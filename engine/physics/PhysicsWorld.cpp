#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConstants.h"
#include "engine/physics/PhysicsStepParticipant.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SleepingDynamicsWorld.h"
#include "engine/physics/TouchingIslandManager.h"

namespace engine {

using namespace physics_detail;

PhysicsWorld* PhysicsWorld::s_active = nullptr;

namespace {

// Re-checks our filter every step, so layer, kinematic and detectCollisions changes apply to
// pairs the broadphase already holds.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, PhysicsWorld& world)
      : btCollisionDispatcher(config), _world(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && _world.ObjectsMayTouch(*a, *b) &&
           _world.AnyChildPairMayTouch(*a, *b);
  }

 private:
  PhysicsWorld& _world;
};

class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(PhysicsWorld& world) : _world(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return _world.ObjectsMayTouch(*a, *b);
  }

 private:
  PhysicsWorld& _world;
};

Collider* ColliderOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
  if (Collider* c = ColliderOfShape(w->getCollisionShape())) return c;
  auto* proxy = static_cast<const PhysicsProxy*>(w->getCollisionObject()->getUserPointer());
  return proxy ? proxy->collider : nullptr;
}

// Compound children are filtered one by one: layers and ignored pairs are per collider.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  PhysicsWorld* world = PhysicsWorld::Active();
  Collider* a = ColliderOfShape(s0);
  Collider* b = ColliderOfShape(s1);
  return !world || !a || !b || world->CollidersMayTouch(*a, *b);
}

// Bullet multiplies friction; ours combines by the materials' modes.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  static const PhysicMaterial kDefault;
  const Collider* a = ColliderOfWrapper(w0);
  const Collider* b = ColliderOfWrapper(w1);
  const PhysicMaterial& ma = a && a->material() ? *a->material() : kDefault;
  const PhysicMaterial& mb = b && b->material() ? *b->material() : kDefault;
  cp.m_combinedFriction = PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
  cp.m_combinedRestitution = PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  return true;
}

btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// Before every other Animation-phase callback, so animation, IK, the puppet's read-back and the
// camera see the shown poses.
constexpr int kShowPosesOrder = -1000000;

// Whether a transform already stands at the pose (a child's world pose read back may differ from
// the one written by rounding).
bool AtPose(const Transform& t, const Vector3& position, const Quaternion& rotation) {
  const Vector3 d = t.position() - position;
  return glm::dot(d, d) < 1e-12f && std::abs(glm::dot(t.rotation(), rotation)) > 1 - 1e-7f;
}

// Bodies resting on a surface have bounds that overlap it by the contact margin; this reaches
// those lying just clear of it too.
constexpr float kWakeReach = 0.01f;

// Wakes the sleeping dynamic bodies among the broadphase's hits and lists them.
class SleeperWaker : public btBroadphaseAabbCallback {
 public:
  explicit SleeperWaker(std::vector<btRigidBody*>& woken) : _woken(woken) {}
  bool process(const btBroadphaseProxy* proxy) override {
    btRigidBody* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (body && !body->isStaticOrKinematicObject() && body->getActivationState() == ISLAND_SLEEPING) {
      body->activate(true);
      _woken.push_back(body);
    }
    return true;
  }

 private:
  std::vector<btRigidBody*>& _woken;
};

btTransform Offset(const Vector3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

}  // namespace

struct PhysicsWorld::BulletParts {
  explicit BulletParts(PhysicsWorld& world)
      : dispatcher(&config, world), filter(world), islands(world), world(&dispatcher, &broadphase, &solver, &config) {
    this->world.UseIslandManager(islands);
  }
  btDefaultCollisionConfiguration config;
  FilteringDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  OverlapFilter filter;
  TouchingIslandManager islands;  // outlives the world, which uses it
  SleepingDynamicsWorld world;
};

PhysicsWorld::PhysicsWorld() {
  _layerCollides.fill(0xffffffffu);
  _parts = std::make_unique<BulletParts>(*this);
  _bullet = &_parts->world;
  _bullet->setGravity(btVector3(0, 0, 0));  // gravity is ours, applied before drag
  _bullet->getPairCache()->setOverlapFilterCallback(&_parts->filter);
  btContactSolverInfo& info = _bullet->getSolverInfo();
  info.m_splitImpulse = true;
  info.m_restitutionVelocityThreshold = 2.0f;  // no bounce below 2 m/s
  info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
  // Every pose write of ours updates its object's bounds at once (SyncBodyFromTransform,
  // SyncStandalone, RefreshBody), so only moving objects need new bounds each step; by default
  // Bullet would recompute them for every sleeping body and static collider too.
  _bullet->setForceUpdateAllAabbs(false);
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  gContactAddedCallback = &CombineMaterials;
  s_active = this;
}

PhysicsWorld::~PhysicsWorld() { Shutdown(); }

PhysicsWorld& PhysicsWorld::Of(const GameObject& object) { return Of(Engine::Current()); }

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // The handle goes null with the engine's objects, even if a new engine reuses the address.
  static Engine* s_engine = nullptr;
  static Handle<PhysicsWorld> s_world;
  if (s_engine == &engine && s_world) return *s_world;
  GameObject* host = engine.CreateGameObject("[Physics]");
  engine.DontDestroyOnLoad(host);
  s_engine = &engine;
  s_world = host->AddComponent<PhysicsWorld>();
  return *s_world;
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &Of(*engine) : nullptr;
}

void PhysicsWorld::OnEnable() {
  Engine& engine = Engine::Current();
  s_active = this;
  _phaseCallbacks = {
      engine.AddPhaseCallback(FramePhase::PhysicsPreStep, [this] { PreStep(); }),
      engine.AddPhaseCallback(FramePhase::PhysicsSimulate, [this] { Simulate(); }),
      engine.AddPhaseCallback(FramePhase::PhysicsPostStep, [this] { PostStep(); }),
      // Interpolated poses are shown from before the animation to the end of the frame, and the
      // step poses put back before the next frame's steps and updates.
      engine.AddPhaseCallback(FramePhase::Animation, [this] { ShowInterpolatedPoses(); }, kShowPosesOrder),
      engine.AddPhaseCallback(FramePhase::Input, [this] { PlaceTransforms(false, 0); }),
  };
}

void PhysicsWorld::OnDisable() {
  if (Engine* engine = Engine::TryCurrent())
    for (uint64_t id : _phaseCallbacks) engine->RemovePhaseCallback(id);
  _phaseCallbacks.clear();
}

void PhysicsWorld::OnDestroy() { Shutdown(); }

void PhysicsWorld::Shutdown() {
  // Members outlive the world during engine teardown: cut every Bullet link now.
  while (!_participants.empty()) {
    IPhysicsStepParticipant* p = _participants.back();
    RemoveParticipant(*p);
    p->OnWorldGone();
  }
  while (!_bodies.empty()) RemoveBody(*_bodies.back());
  while (!_colliders.empty()) RemoveCollider(*_colliders.back());
  if (s_active == this) {
    s_active = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    gContactAddedCallback = nullptr;
  }
}

// ---------------------------------------------------------------- filtering

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  a &= 31;
  b &= 31;
  if (ignore) {
    _layerCollides[a] &= ~(1u << b);
    _layerCollides[b] &= ~(1u << a);
  } else {
    _layerCollides[a] |= 1u << b;
    _layerCollides[b] |= 1u << a;
  }
  btCollisionObjectArray& objects = _bullet->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) RefilterPairs(objects[i]);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return (_layerCollides[a & 31] & (1u << (b & 31))) == 0; }

namespace {

// Where a collider with this id is or would go in a list sorted by instance id.
template <class List>
auto IgnoreSlot(List& list, uint32_t id) {
  return std::lower_bound(list.begin(), list.end(), id, [](const Collider* c, uint32_t v) { return c->GetInstanceID() < v; });
}

}  // namespace

void PhysicsWorld::SetIgnored(Collider& c, Collider& other, bool ignore) {
  std::vector<Collider*>& list = c._ignoredWith;
  auto it = IgnoreSlot(list, other.GetInstanceID());
  const bool present = it != list.end() && *it == &other;
  if (ignore && !present) list.insert(it, &other);
  if (!ignore && present) list.erase(it);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  SetIgnored(a, b, ignore);
  SetIgnored(b, a, ignore);
  for (Collider* c : {&a, &b}) {
    if (c->_object) RefilterPairs(c->_object.get());
    if (c->_inCompound && c->_body) RefilterPairs(c->_body->_body.get());
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  // The shorter list is searched; both hold the pair.
  const bool aShorter = a._ignoredWith.size() <= b._ignoredWith.size();
  const std::vector<Collider*>& list = aShorter ? a._ignoredWith : b._ignoredWith;
  const Collider& other = aShorter ? b : a;
  auto it = IgnoreSlot(list, other.GetInstanceID());
  return it != list.end() && *it == &other;
}

void PhysicsWorld::RefilterPairs(btCollisionObject* object) {
  if (!object || !object->getBroadphaseHandle()) return;
  // The dropped contacts with static colliders come back at the next step even where the body
  // sleeps, as they did when static colliders were always awake.
  _wakeStatics = true;
  if (_refilterBatches > 0) {
    _refilterPending.push_back(object->getBroadphaseHandle());
    return;
  }
  _bullet->getPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), _bullet->getDispatcher());
}

namespace {

// Drops the contact state of every pair with a proxy in the sorted list; the pairs stay.
class CleanListedPairs : public btOverlapCallback {
 public:
  CleanListedPairs(const std::vector<const void*>& sorted, btOverlappingPairCache& cache, btDispatcher& dispatcher)
      : _sorted(sorted), _cache(cache), _dispatcher(dispatcher) {}
  bool processOverlap(btBroadphasePair& pair) override {
    if (Listed(pair.m_pProxy0) || Listed(pair.m_pProxy1)) _cache.cleanOverlappingPair(pair, &_dispatcher);
    return false;
  }

 private:
  bool Listed(const void* proxy) const { return std::binary_search(_sorted.begin(), _sorted.end(), proxy); }
  const std::vector<const void*>& _sorted;
  btOverlappingPairCache& _cache;
  btDispatcher& _dispatcher;
};

}  // namespace

PhysicsWorld::RefilterBatch::RefilterBatch(PhysicsWorld& world) : _world(world) { ++_world._refilterBatches; }

PhysicsWorld::RefilterBatch::~RefilterBatch() {
  if (--_world._refilterBatches == 0) _world.FlushRefilters();
}

void PhysicsWorld::FlushRefilters() {
  if (_refilterPending.empty()) return;
  std::sort(_refilterPending.begin(), _refilterPending.end());
  _refilterPending.erase(std::unique(_refilterPending.begin(), _refilterPending.end()), _refilterPending.end());
  btOverlappingPairCache& cache = *_bullet->getPairCache();
  CleanListedPairs clean(_refilterPending, cache, *_bullet->getDispatcher());
  cache.processAllOverlappingPairs(&clean, _bullet->getDispatcher());
  _refilterPending.clear();
}

bool PhysicsWorld::CollidersMayTouch(const Collider& a, const Collider& b) const {
  if (!a.inWorld() || !b.inWorld()) return false;
  if (GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) return false;
  return !GetIgnoreCollision(a, b);
}

bool PhysicsWorld::ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
  auto* pa = static_cast<const PhysicsProxy*>(a.getUserPointer());
  auto* pb = static_cast<const PhysicsProxy*>(b.getUserPointer());
  if (!pa || !pb) return true;  // a query's own object
  Rigidbody* ba = pa->body;
  Rigidbody* bb = pb->body;
  if (ba && ba == bb) return false;  // a body's triggers never touch the body itself
  if ((ba && !ba->_detectCollisions) || (bb && !bb->_detectCollisions)) return false;
  const bool trigger = (pa->collider && pa->collider->isTrigger()) || (pb->collider && pb->collider->isTrigger());
  if (trigger) {
    if (!ba && !bb) return false;  // a trigger needs a body on one side
  } else {
    const bool dynamicA = ba && !ba->_isKinematic;
    const bool dynamicB = bb && !bb->_isKinematic;
    if (!dynamicA && !dynamicB) return false;
  }
  if (pa->collider && pb->collider) return CollidersMayTouch(*pa->collider, *pb->collider);
  return true;  // compound children are filtered one by one
}

bool PhysicsWorld::AnyChildPairMayTouch(const btCollisionObject& objectA, const btCollisionObject& objectB) const {
  // Compound children are filtered one by one while colliding; where no pair of them may touch
  // (a ragdoll's own limbs) the compound test is skipped as a whole. The broadphase keeps the
  // pair, so lifting an ignore needs no new overlap. Large compounds are left to the per-child
  // filter, which is cheaper than testing every pair here each step.
  constexpr int kMaxPairs = 16;
  auto* a = static_cast<const PhysicsProxy*>(objectA.getUserPointer());
  auto* b = static_cast<const PhysicsProxy*>(objectB.getUserPointer());
  if (!a || !b || (a->collider && b->collider)) return true;
  const btCompoundShape* ca = a->collider ? nullptr : a->body->_compound.get();
  const btCompoundShape* cb = b->collider ? nullptr : b->body->_compound.get();
  const int na = ca ? ca->getNumChildShapes() : 1;
  const int nb = cb ? cb->getNumChildShapes() : 1;
  if (na * nb > kMaxPairs) return true;
  for (int i = 0; i < na; ++i) {
    const Collider* x = ca ? ColliderOfShape(ca->getChildShape(i)) : a->collider;
    for (int j = 0; j < nb; ++j) {
      const Collider* y = cb ? ColliderOfShape(cb->getChildShape(j)) : b->collider;
      if (!x || !y || CollidersMayTouch(*x, *y)) return true;
    }
  }
  return false;
}

bool PhysicsWorld::QueryAccepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const {
  if (!c.inWorld() || !c.isActiveAndEnabled()) return false;
  if ((layerMask & (1 << (c.gameObject().layer() & 31))) == 0) return false;
  if (Rigidbody* b = c.attachedRigidbody(); b && !b->_detectCollisions) return false;
  if (c.isTrigger()) {
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    if (triggers == QueryTriggerInteraction::UseGlobal && !_queriesHitTriggers) return false;
  }
  return true;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  auto* proxy = static_cast<const PhysicsProxy*>(object->getUserPointer());
  if (!proxy) return nullptr;
  if (proxy->collider) return proxy->collider;
  if (!proxy->body || !proxy->body->_compound) return nullptr;
  const btCompoundShape& compound = *proxy->body->_compound;
  if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
  return ColliderOfShape(compound.getChildShape(childIndex));
}

Collider* PhysicsWorld::SoleColliderOf(const btCollisionObject* object, bool& primitive) {
  primitive = false;
  auto* proxy = static_cast<const PhysicsProxy*>(object->getUserPointer());
  if (!proxy) return nullptr;
  const btCollisionShape* shape = object->getCollisionShape();
  if (!proxy->collider) {
    if (!proxy->body || !proxy->body->_compound || proxy->body->_compound->getNumChildShapes() != 1) return nullptr;
    shape = proxy->body->_compound->getChildShape(0);
  }
  const int type = shape->getShapeType();
  primitive = type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
  return proxy->collider ? proxy->collider : ColliderOfShape(shape);
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::AddCollider(Collider& c) {
  if (c._world) return;
  c._world = this;
  _colliders.push_back(&c);
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c._world != this) return;
  btVector3 min, max;
  const bool solid = SolidBounds(c, min, max);
  Detach(c);
  if (solid) WakeBodiesAround(min, max);
  c._world = nullptr;
  _colliders.erase(std::find(_colliders.begin(), _colliders.end(), &c));
}

void PhysicsWorld::RebuildCollider(Collider& c) {
  if (c._world != this) return;
  btVector3 min, max;
  const bool solid = SolidBounds(c, min, max);
  Detach(c);
  Attach(c);
  if (solid) WakeBodiesAround(min, max);
}

bool PhysicsWorld::SolidBounds(const Collider& c, btVector3& min, btVector3& max) const {
  if (!c._shape || c._isTrigger) return false;
  if (c._object) {
    c._shape->getAabb(c._object->getWorldTransform(), min, max);
    return true;
  }
  if (!c._inCompound || !c._body || !c._body->_body) return false;
  const Rigidbody& b = *c._body;
  c._shape->getAabb(b._body->getWorldTransform() * Offset(-b.centerOfMass()) * c._localInBody, min, max);
  return true;
}

void PhysicsWorld::WakeBodiesAround(const btVector3& min, const btVector3& max) {
  const btVector3 reach(kWakeReach, kWakeReach, kWakeReach);
  btBroadphaseInterface& broadphase = *_bullet->getBroadphase();
  _woken.clear();
  SleeperWaker waker(_woken);
  broadphase.aabbTest(min - reach, max + reach, waker);
  // What rested on a woken body has lost its support as well (the list grows as it is read).
  for (size_t i = 0; i < _woken.size(); ++i) {
    btVector3 bodyMin, bodyMax;
    _woken[i]->getAabb(bodyMin, bodyMax);
    broadphase.aabbTest(bodyMin - reach, bodyMax + reach, waker);
  }
}

bool PhysicsWorld::OnOwnBodysObject(const Collider& c) const {
  // A body moves every collider on its own object with it: whatever reparenting happened, the
  // nearest body of such a collider is still that one.
  return c._body && c._body->_world == this && &c._body->gameObject() == &c.gameObject();
}

Rigidbody* PhysicsWorld::OwnerBodyOf(const Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* b = t->gameObject().GetComponent<Rigidbody>(); b && b->_world == this) return b;
  return nullptr;
}

void PhysicsWorld::Attach(Collider& c) {
  Rigidbody* body = OwnerBodyOf(c);
  const Vector3 scale = c.transform().lossyScale();
  c._shape = c.BuildShape(scale, body != nullptr);
  c._builtScale = scale;
  c._syncedVersion = c.transform().changeVersion();
  if (!c._shape) return;
  c._body = body;
  c._shape->setUserPointer(&c);
  if (body) c._localInBody = ObjectPose(body->transform()).inverse() * c.WorldShapeTransform();
  if (body && !c._isTrigger) {
    body->_compound->addChildShape(c._localInBody, c._shape.get());
    c._inCompound = true;
    RefreshBody(*body);
    return;
  }
  c._object = std::make_unique<btCollisionObject>();
  c._object->setCollisionShape(c._shape.get());
  c._object->setWorldTransform(c.WorldShapeTransform());
  c._proxy = PhysicsProxy{body, &c};
  c._object->setUserPointer(&c._proxy);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger riding on a body is moved by us each step, like a kinematic object.
  flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  c._object->setCollisionFlags(flags);
  if (body) {
    c._object->setActivationState(DISABLE_DEACTIVATION);
    body->_riders.push_back(&c);
  }
  c._staticMoved = !body;  // a new static object meets what lies on it in its first step
  _bullet->addCollisionObject(c._object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Detach(Collider& c) {
  if (c._inCompound && c._body) {
    c._body->_compound->removeChildShape(c._shape.get());
    c._inCompound = false;
    if (c._body->_world == this) RefreshBody(*c._body);
  }
  if (c._object) {
    if (c._body) {
      std::vector<Collider*>& riders = c._body->_riders;
      riders.erase(std::find(riders.begin(), riders.end(), &c));
    }
    _bullet->removeCollisionObject(c._object.get());
    c._object.reset();
  }
  c._shape.reset();
  c._body = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b._world) return;
  b._world = this;
  _bodies.push_back(&b);
  _writebackDirty = true;
  b._compound = std::make_unique<btCompoundShape>(true, 1);
  btRigidBody::btRigidBodyConstructionInfo info(std::max(b._mass, kMinMass), nullptr, b._compound.get());
  b._body = std::make_unique<btRigidBody>(info);
  b._proxy = PhysicsProxy{&b, nullptr};
  b._body->setUserPointer(&b._proxy);
  b._body->setFlags(b._body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b._body->setCollisionFlags(b._body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  b._body->setWorldTransform(ObjectPose(b.transform()));
  b._body->setInterpolationWorldTransform(b._body->getWorldTransform());
  _bullet->addRigidBody(b._body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b._body->setGravity(btVector3(0, 0, 0));
  b.ApplyFlags();
  // Colliders at or below the body that were static or owned by a body further up move in.
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(true))
    if (c->_world == this && OwnerBodyOf(*c) != c->_body) RebuildCollider(*c);
  RefreshBody(b);
  b._body->setLinearVelocity(ToBt(b._storedVelocity));
  b._body->setAngularVelocity(ToBt(b._storedAngularVelocity));
  b._syncedVersion = b.transform().changeVersion();
  b._hasStepStart = false;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (b._world != this) return;
  for (size_t i = 0; i < _participants.size(); ++i) _participants[i]->OnBodyRemoved(b);
  btVector3 min, max;
  b._body->getAabb(min, max);
  b._storedVelocity = ToGlm(b._body->getLinearVelocity());
  b._storedAngularVelocity = ToGlm(b._body->getAngularVelocity());
  _bullet->removeRigidBody(b._body.get());
  b._world = nullptr;
  _bodies.erase(std::find(_bodies.begin(), _bodies.end(), &b));
  _writebackDirty = true;
  // Its colliders go up to the next body, or become static.
  for (size_t i = 0; i < _colliders.size(); ++i)
    if (_colliders[i]->_body == &b) {
      Detach(*_colliders[i]);
      Attach(*_colliders[i]);
    }
  b._body.reset();
  b._compound.reset();
  WakeBodiesAround(min, max);
}

void PhysicsWorld::BodyPropertiesChanged(Rigidbody& b) {
  if (b._world != this) return;
  b.ApplyFlags();
  RefreshBody(b);
  RefilterPairs(b._body.get());
  b._body->activate(true);
}

void PhysicsWorld::RefreshBody(Rigidbody& b) {
  btCompoundShape& compound = *b._compound;
  const int n = compound.getNumChildShapes();
  // Centre of mass: the volume-weighted centre of the solid colliders, in the object's frame.
  std::vector<Collider*> children;
  children.reserve(static_cast<size_t>(n));
  float totalVolume = 0;
  Vector3 centre(0);
  for (int i = 0; i < n; ++i) {
    Collider* c = ColliderOfShape(compound.getChildShape(i));
    children.push_back(c);
    btVector3 min, max;
    c->_shape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    const float volume = std::max(size.x() * size.y() * size.z(), 1e-9f);
    totalVolume += volume;
    centre += ToGlm(c->_localInBody.getOrigin()) * volume;
  }
  b._autoCenterOfMass = totalVolume > 0 ? centre / totalVolume : Vector3(0);
  const Vector3 com = b.centerOfMass();
  const float mass = std::max(b._mass, kMinMass);

  // Children relative to the centre of mass; inertia summed by the parallel-axis rule.
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (int i = 0; i < n; ++i) {
    Collider* c = children[static_cast<size_t>(i)];
    const btTransform local = Offset(-com) * c->_localInBody;
    compound.updateChildTransform(i, local, false);
    btVector3 min, max;
    c->_shape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    const float childMass = mass * std::max(size.x() * size.y() * size.z(), 1e-9f) / totalVolume;
    btVector3 diag;
    c->_shape->calculateLocalInertia(childMass, diag);
    const btMatrix3x3& r = local.getBasis();
    btMatrix3x3 local3(diag.x(), 0, 0, 0, diag.y(), 0, 0, 0, diag.z());
    btMatrix3x3 rotated = r * local3 * r.transpose();
    const btVector3 d = local.getOrigin();
    btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                      d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                      d.dot(d) - d.z() * d.z());
    for (int row = 0; row < 3; ++row) inertia[row] += rotated[row] + shift[row] * childMass;
  }
  compound.recalculateLocalAabb();
  b._autoInertia = n > 0 ? Vector3(inertia[0][0], inertia[1][1], inertia[2][2]) / mass : Vector3(1.0f / 6.0f);

  // Keep the object where it is while the body frame moves to the new centre of mass.
  const btTransform pose = ObjectPose(b.transform());
  b._body->setCenterOfMassTransform(pose * Offset(com));
  b._body->setInterpolationWorldTransform(b._body->getWorldTransform());
  b.ApplyMassProperties();
  _bullet->updateSingleAabb(b._body.get());
  RefilterPairs(b._body.get());

  // The smallest solid collider sizes the continuous-detection sphere.
  if (b._collisionDetectionMode != CollisionDetectionMode::Discrete && n > 0) {
    float smallest = 1e30f;
    for (Collider* c : children) {
      btVector3 min, max;
      c->_shape->getAabb(btTransform::getIdentity(), min, max);
      const btVector3 size = max - min;
      smallest = std::min(smallest, std::min(size.x(), std::min(size.y(), size.z())));
    }
    b._body->setCcdMotionThreshold(smallest * 0.5f);
    b._body->setCcdSweptSphereRadius(smallest * 0.2f);
  } else {
    b._body->setCcdMotionThreshold(0);
  }
}

void PhysicsWorld::AddParticipant(IPhysicsStepParticipant& p) {
  if (std::find(_participants.begin(), _participants.end(), &p) == _participants.end()) _participants.push_back(&p);
}

void PhysicsWorld::RemoveParticipant(IPhysicsStepParticipant& p) {
  auto it = std::find(_participants.begin(), _participants.end(), &p);
  if (it != _participants.end()) _participants.erase(it);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncBodyFromTransform(Rigidbody& b, float dt) {
  Transform& t = b.transform();
  const bool written = t.changeVersion() != b._syncedVersion;
  btRigidBody& body = *b._body;
  const Vector3 com = b.centerOfMass();
  // Whatever slept on the body where it was must not stay up there. Nothing rests on a stand-in:
  // anything that close has already turned it dynamic (see KinematicStandIn.h).
  const bool moves = written || (b._isKinematic && !b.isStandIn() && (b._movePosition || b._moveRotation));
  btVector3 fromMin, fromMax;
  if (moves) body.getAabb(fromMin, fromMax);
  // Interpolation starts where the step starts: after a teleport, else before a kinematic move.
  b._hasStepStart = b._interpolation != RigidbodyInterpolation::None;
  const btTransform start = body.getWorldTransform();
  if (b._isKinematic) {
    // Kinematic bodies follow their transform or a queued move; Bullet derives the velocity
    // from the pose change.
    btTransform target = written ? ObjectPose(t) : body.getWorldTransform() * Offset(-com);
    if (b._movePosition) target.setOrigin(ToBt(*b._movePosition));
    if (b._moveRotation) target.setRotation(ToBt(*b._moveRotation));
    b._movedThisStep = b._movePosition || b._moveRotation;
    b._movePosition.reset();
    b._moveRotation.reset();
    body.setWorldTransform(target * Offset(com));
  } else if (written) {
    body.setWorldTransform(ObjectPose(t) * Offset(com));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.activate(true);
  }
  if (written) _bullet->updateSingleAabb(&body);
  b._syncedVersion = t.changeVersion();
  if (b._hasStepStart) {
    const btTransform from = (written ? body.getWorldTransform() : start) * Offset(-com);
    b._stepStartPosition = ToGlm(from.getOrigin());
    b._stepStartRotation = ToGlm(from.getRotation());
  }
  if (moves) WakeBodiesAround(fromMin, fromMax);
}

void PhysicsWorld::ApplyPendingAndDrag(Rigidbody& b, float dt) {
  btRigidBody& body = *b._body;
  Rigidbody::Pending& p = b._pending;
  if (b._isKinematic) {
    p = {};
    return;
  }
  if (p.any) body.activate(true);
  if (!body.isActive()) return;
  Vector3 v = ToGlm(body.getLinearVelocity());
  Vector3 w = ToGlm(body.getAngularVelocity());
  if (p.any) {
    const float mass = std::max(b._mass, kMinMass);
    v += (p.force / mass + p.acceleration) * dt + p.impulse / mass + p.velocityChange;
    const Vector3 angular = ToGlm(body.getInvInertiaTensorWorld() * ToBt(p.torque * dt + p.angularImpulse));
    w += angular + p.angularAcceleration * dt + p.angularVelocityChange;
    p = {};
  }
  if (b._useGravity) v += _gravity * dt;
  v *= std::max(0.0f, 1 - b._drag * dt);
  w *= std::max(0.0f, 1 - b._angularDrag * dt);
  const float speed = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
  if (speed > b._maxAngularVelocity && speed > 0) w *= b._maxAngularVelocity / speed;
  v *= ToGlm(body.getLinearFactor());
  w *= ToGlm(body.getAngularFactor());
  body.setLinearVelocity(ToBt(v));
  body.setAngularVelocity(ToBt(w));
}

void PhysicsWorld::SyncStandalone(Collider& c) {
  Transform& t = c.transform();
  if (t.changeVersion() == c._syncedVersion && !c._body) return;
  if (!c._body) c._staticMoved = true;
  if (t.changeVersion() != c._syncedVersion && t.lossyScale() != c._builtScale) {
    RebuildCollider(c);
    return;
  }
  if (c._body) {
    const btTransform& body = c._body->_body->getWorldTransform();
    c._object->setWorldTransform(body * Offset(-c._body->centerOfMass()) * c._localInBody);
  } else {
    btVector3 fromMin, fromMax;
    const bool solid = SolidBounds(c, fromMin, fromMax);
    c._object->setWorldTransform(c.WorldShapeTransform());
    if (solid) WakeBodiesAround(fromMin, fromMax);
  }
  _bullet->updateSingleAabb(c._object.get());
  c._syncedVersion = t.changeVersion();
}

void PhysicsWorld::SyncCompoundChild(Collider& c) {
  // Only colliders on child objects can move relative to their body.
  Transform& t = c.transform();
  if (t.changeVersion() == c._syncedVersion) return;
  c._syncedVersion = t.changeVersion();
  if (&c.gameObject() == &c._body->gameObject() && t.lossyScale() == c._builtScale) return;
  if (t.lossyScale() != c._builtScale) {
    RebuildCollider(c);
    return;
  }
  const btTransform local = ObjectPose(c._body->transform()).inverse() * c.WorldShapeTransform();
  if ((local.getOrigin() - c._localInBody.getOrigin()).length2() < 1e-10f &&
      std::abs(local.getRotation().dot(c._localInBody.getRotation())) > 0.999999f)
    return;
  btVector3 fromMin, fromMax;
  const bool solid = SolidBounds(c, fromMin, fromMax);
  c._localInBody = local;
  RefreshBody(*c._body);
  if (solid) WakeBodiesAround(fromMin, fromMax);
}

void PhysicsWorld::PreStep() {
  s_active = this;
  const float dt = Engine::Current().time().fixedDeltaTime;
  for (size_t i = 0; i < _bodies.size(); ++i) SyncBodyFromTransform(*_bodies[i], dt);
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider& c = *_colliders[i];
    // Reparented (or under a parent that was): it may belong to another body now, or to none,
    // and the bodies it leaves and joins get their mass spread, centre and inertia rebuilt.
    if (c._shape && c.transform().changeVersion() != c._syncedVersion && !OnOwnBodysObject(c) &&
        OwnerBodyOf(c) != c._body) {
      RebuildCollider(c);
      continue;
    }
    if (c._object) SyncStandalone(c);
    else if (c._inCompound) SyncCompoundChild(c);
  }
  for (Rigidbody* b : _bodies) ApplyPendingAndDrag(*b, dt);
  for (size_t i = 0; i < _participants.size(); ++i) _participants[i]->PrePhysicsStep(dt);
  for (Rigidbody* b : _bodies) b->_preSolveVelocity = ToGlm(b->_body->getLinearVelocity());
  SetStaticActivation();
}

void PhysicsWorld::SetStaticActivation() {
  // Bullet skips the contacts of a pair whose objects both sleep. A static collider counts as
  // asleep (as Bullet's own static bodies do), so a body resting on the ground costs nothing
  // once it sleeps; a static collider that was added or moved, or whose pairs were dropped,
  // stays awake for one step so its contacts with sleeping bodies are brought up to date.
  for (Collider* c : _colliders) {
    if (!c->_object || c->_body) continue;
    c->_object->setActivationState(c->_staticMoved || _wakeStatics ? ACTIVE_TAG : ISLAND_SLEEPING);
    c->_staticMoved = false;
  }
  _wakeStatics = false;
}

void PhysicsWorld::Simulate() {
  const float dt = Engine::Current().time().fixedDeltaTime;
  if (dt <= 0) return;
  s_active = this;
  _bullet->stepSimulation(dt, 0);
}

void PhysicsWorld::RebuildWritebackOrder() {
  auto depth = [](const Rigidbody* b) {
    int d = 0;
    for (const Transform* t = b->transform().parent(); t; t = t->parent()) ++d;
    return d;
  };
  _writebackOrder = _bodies;
  std::stable_sort(_writebackOrder.begin(), _writebackOrder.end(),
                   [&](const Rigidbody* x, const Rigidbody* y) { return depth(x) < depth(y); });
  _writebackDirty = false;
}

void PhysicsWorld::WriteBack(Rigidbody& b) {
  btRigidBody& body = *b._body;
  if (b._isKinematic ? !b._movedThisStep : !body.isActive()) return;
  b._movedThisStep = false;
  const btTransform pose = body.getWorldTransform() * Offset(-b.centerOfMass());
  b.transform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
}

void PhysicsWorld::PlaceTransforms(bool shown, float fraction) {
  if (_writebackDirty) RebuildWritebackOrder();
  bool any = false;
  for (Rigidbody* b : _writebackOrder) any |= b->_hasStepStart;
  if (!any) return;
  // Judged before any write: writing a parent changes its children's versions too.
  for (Rigidbody* b : _writebackOrder) b->_transformWrittenElsewhere = b->transform().changeVersion() != b->_syncedVersion;
  for (Rigidbody* b : _writebackOrder) {
    if (b->_transformWrittenElsewhere) continue;
    const btTransform step = b->_body->getWorldTransform() * Offset(-b->centerOfMass());
    Vector3 position = ToGlm(step.getOrigin());
    Quaternion rotation = ToGlm(step.getRotation());
    if (shown && b->_hasStepStart) {
      const float t = b->_interpolation == RigidbodyInterpolation::Extrapolate ? 1 + fraction : fraction;
      position = glm::mix(b->_stepStartPosition, position, t);
      rotation = glm::normalize(glm::slerp(b->_stepStartRotation, rotation, t));
    }
    // Bodies that do not interpolate are written only where a parent's write moved them.
    Transform& transform = b->transform();
    if (!AtPose(transform, position, rotation)) transform.SetPositionAndRotation(position, rotation);
  }
  for (Rigidbody* b : _writebackOrder)
    if (!b->_transformWrittenElsewhere) b->_syncedVersion = b->transform().changeVersion();
}

void PhysicsWorld::ShowInterpolatedPoses() {
  const TimeState& time = Engine::Current().time();
  const float dt = time.fixedDeltaTime;
  const float fraction = dt > 0 ? std::clamp(static_cast<float>((time.frameTime - time.fixedTime) / dt), 0.0f, 1.0f) : 0.0f;
  PlaceTransforms(true, fraction);
}

void PhysicsWorld::PostStep() {
  const float dt = Engine::Current().time().fixedDeltaTime;
  if (_writebackDirty) RebuildWritebackOrder();
  // Parents first, so a child's world pose is set under its parent's new pose; versions are
  // read afterwards, so our own writes never count as teleports.
  for (Rigidbody* b : _writebackOrder) WriteBack(*b);
  for (Rigidbody* b : _writebackOrder) b->_syncedVersion = b->transform().changeVersion();
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider& c = *_colliders[i];
    if (c._object && c._body) SyncStandalone(c);
    c._syncedVersion = c.transform().changeVersion();
  }
  for (size_t i = 0; i < _participants.size(); ++i) _participants[i]->PostPhysicsStep(dt);
  _contacts.Collect(*_bullet->getDispatcher());
  _contacts.Dispatch();
}

// ---------------------------------------------------------------- debug view

namespace {

class LineCollector : public btIDebugDraw {
 public:
  LineCollector(std::vector<DebugLine>& out, Color color) : _color(color), _out(out) {}
  void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
    _out.push_back({ToGlm(from), ToGlm(to), _color});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { _mode = mode; }
  int getDebugMode() const override { return _mode; }
  Color _color;

 private:
  std::vector<DebugLine>& _out;
  int _mode = DBG_DrawWireframe;
};

}  // namespace

void PhysicsWorld::DebugLines(std::vector<DebugLine>& out) {
  LineCollector drawer(out, Color(0, 1, 0, 1));
  btIDebugDraw* previous = _bullet->getDebugDrawer();
  _bullet->setDebugDrawer(&drawer);
  btCollisionObjectArray& objects = _bullet->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    const bool trigger = (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    drawer._color = trigger ? Color(1, 0.92f, 0.016f, 1) : Color(0, 1, 0, 1);
    _bullet->debugDrawObject(o->getWorldTransform(), o->getCollisionShape(), btVector3(0, 1, 0));
  }
  _bullet->setDebugDrawer(previous);
  _contacts.DebugPoints(out);
}

}  // namespace engine
