/*
 * Keeps a Box2D world in step with the engine's colliders and rigidbodies. A collider's fixtures
 * go on the nearest registered body at or above it, or on a static body of its own, and are
 * detached and attached again when that changes. Stepping has three phases: moved transforms are
 * pushed into Box2D, the world is stepped, then awake bodies are written back and queued contact
 * changes are delivered to handlers. Change versions shared by the first and last phase keep the
 * world's own writes from being taken for teleports.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/CollisionHandlers2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using namespace physics2d_detail;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Vector2 PlanePosition(const Transform& t) {
  const Vector3 p = t.position();
  return Vector2(p.x, p.y);
}

}  // namespace

// Box2D reports touching changes inside its step; they are queued and dispatched afterwards.
class PhysicsWorld2D::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld2D& world) : _world(world) {}
  void BeginContact(b2Contact* c) override { Queue(c, true); }
  void EndContact(b2Contact* c) override { Queue(c, false); }

 private:
  void Queue(b2Contact* c, bool begin) {
    if (_world._silent) return;
    // Keeps the collider pair and not the b2Contact, which may be destroyed before PostStep reads
    // the queue.
    _world._events.push_back({ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), begin});
  }
  PhysicsWorld2D& _world;
};

PhysicsWorld2D::PhysicsWorld2D()
    : _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))), _listener(std::make_unique<Listener>(*this)) {
  _world->SetContactListener(_listener.get());
  _collision.contacts.reserve(b2_maxManifoldPoints);
}

PhysicsWorld2D::~PhysicsWorld2D() { Shutdown(); }

PhysicsWorld2D& PhysicsWorld2D::Of(Engine& engine) {
  // The handle goes null with the engine's objects, even if a new engine reuses the address.
  static Engine* s_engine = nullptr;
  static Handle<PhysicsWorld2D> s_world;
  // The cache holds one engine's world at a time and is reused only while the address matches and
  // the handle is live.
  if (s_engine == &engine && s_world) return *s_world;
  GameObject* host = engine.CreateGameObject("[Physics2D]");
  engine.DontDestroyOnLoad(host);
  s_engine = &engine;
  s_world = host->AddComponent<PhysicsWorld2D>();
  return *s_world;
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return Of(Engine::Current()); }

Vector2 PhysicsWorld2D::gravity() const { return ToGlm(_world->GetGravity()); }
void PhysicsWorld2D::SetGravity(const Vector2& g) { _world->SetGravity(ToB2(g)); }

void PhysicsWorld2D::OnEnable() {
  Engine& engine = Engine::Current();
  _phaseCallbacks = {
      engine.AddPhaseCallback(FramePhase::PhysicsPreStep, [this] { PreStep(); }),
      engine.AddPhaseCallback(FramePhase::PhysicsSimulate, [this] { Simulate(); }),
      engine.AddPhaseCallback(FramePhase::PhysicsPostStep, [this] { PostStep(); }),
  };
}

void PhysicsWorld2D::OnDisable() {
  if (Engine* engine = Engine::TryCurrent())
    for (uint64_t id : _phaseCallbacks) engine->RemovePhaseCallback(id);
  _phaseCallbacks.clear();
}

void PhysicsWorld2D::OnDestroy() { Shutdown(); }

// Bodies go first: RemoveBody hands their colliders on to other bodies or static ones, and the
// second loop then removes the colliders. Each call erases its own entry, which is what ends the
// loops.
void PhysicsWorld2D::Shutdown() {
  while (!_bodies.empty()) RemoveBody(*_bodies.back());
  while (!_colliders.empty()) RemoveCollider(*_colliders.back());
}

// ---------------------------------------------------------------- membership

Rigidbody2D* PhysicsWorld2D::OwnerBodyOf(const Collider2D& c) const {
  // A Rigidbody2D that is not registered in this world is passed over and the walk goes on to the
  // parent.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody2D* b = t->gameObject().GetComponent<Rigidbody2D>(); b && b->_world == this) return b;
  return nullptr;
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
  if (c._world) return;
  c._world = this;
  _colliders.push_back(&c);
  Attach(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
  if (c._world != this) return;
  Detach(c);
  Forget(c);
  c._world = nullptr;
  _colliders.erase(std::find(_colliders.begin(), _colliders.end(), &c));
}

void PhysicsWorld2D::RebuildCollider(Collider2D& c) {
  if (c._world != this) return;
  Detach(c);
  Attach(c);
}

// Builds the collider's fixtures on its owner's body or on a new static one. The collider must
// hold no fixtures or static body at this point, so callers pass a new collider or Detach it
// first.
void PhysicsWorld2D::Attach(Collider2D& c) {
  Rigidbody2D* owner = OwnerBodyOf(c);
  const Transform& t = c.transform();
  b2Body* body;
  b2Transform place;
  if (owner) {
    body = owner->_body;
    // The collider's pose in its body's frame.
    const Transform& bt = owner->transform();
    // A body at (2, 0) turned by 90° and a collider at (2, 3) give the local position (3, 0). The
    // body's scale is not divided out, because a Box2D body has none.
    const Vector3 local = glm::inverse(bt.rotation()) * (t.position() - bt.position());
    place.Set(b2Vec2(local.x, local.y), AngleOf(t.rotation()) - AngleOf(bt.rotation()));
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(PlanePosition(t));
    def.angle = AngleOf(t.rotation());
    body = c._ownBody = _world->CreateBody(&def);
    place.SetIdentity();
  }
  c._body = owner;
  c._syncedVersion = t.changeVersion();
  const Vector3 scale = t.lossyScale();
  std::vector<std::unique_ptr<b2Shape>> shapes;
  c.BuildShapes(Vector2(scale.x, scale.y), place, shapes);
  const PhysicsMaterial2D kDefault;
  const PhysicsMaterial2D& material = c.sharedMaterial() ? *c.sharedMaterial() : kDefault;
  for (const auto& shape : shapes) {
    b2FixtureDef def;
    def.shape = shape.get();
    def.density = 1;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = c.isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c._fixtures.push_back(body->CreateFixture(&def));
  }
  if (owner) owner->Apply();
}

void PhysicsWorld2D::Detach(Collider2D& c) {
  // Box2D ends the contacts of destroyed fixtures; those are not events.
  _silent = true;
  // Destroying a body frees its fixtures too, so only those on a shared body are destroyed one by
  // one.
  if (c._ownBody) {
    _world->DestroyBody(c._ownBody);
    c._ownBody = nullptr;
  } else if (c._body && c._body->_body) {
    for (b2Fixture* f : c._fixtures) c._body->_body->DestroyFixture(f);
    if (c._body->_world == this) c._body->Apply();
  }
  _silent = false;
  c._fixtures.clear();
  c._body = nullptr;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& b) {
  if (b._world) return;
  b._world = this;
  _bodies.push_back(&b);
  b2BodyDef def;
  def.position = ToB2(PlanePosition(b.transform()));
  def.angle = AngleOf(b.transform().rotation());
  // Box2D ignores velocities set on a static body; starting as dynamic lets the two calls below
  // take effect.
  def.type = b2_dynamicBody;
  b._body = _world->CreateBody(&def);
  // Restores what RemoveBody saved, so a body that leaves the world and rejoins it keeps its
  // motion.
  b._body->SetLinearVelocity(ToB2(b._storedVelocity));
  b._body->SetAngularVelocity(b._storedAngularVelocity);
  b._syncedVersion = b.transform().changeVersion();
  // Colliders at or below it that belonged elsewhere move in.
  for (Collider2D* c : b.gameObject().GetComponentsInChildren<Collider2D>(true))
    if (c->_world == this && OwnerBodyOf(*c) != c->_body) RebuildCollider(*c);
  b.Apply();
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& b) {
  if (b._world != this) return;
  b._storedVelocity = ToGlm(b._body->GetLinearVelocity());
  b._storedAngularVelocity = b._body->GetAngularVelocity();
  // The fixtures must go while the b2Body still exists, since DestroyBody would free them and
  // leave the colliders with dangling pointers. Detach also clears the collider's body pointers,
  // which is how the last loop finds the ones to reattach.
  for (Collider2D* c : _colliders)
    if (c->_body == &b) Detach(*c);
  _silent = true;
  _world->DestroyBody(b._body);
  _silent = false;
  b._body = nullptr;
  // Must be null before the colliders are reattached, or OwnerBodyOf would choose this body again.
  b._world = nullptr;
  _bodies.erase(std::find(_bodies.begin(), _bodies.end(), &b));
  // Its colliders go to the next body up, or become static.
  for (size_t i = 0; i < _colliders.size(); ++i)
    if (!_colliders[i]->_body && !_colliders[i]->_ownBody) Attach(*_colliders[i]);
}

// Entries are blanked and not erased, because a handler may remove a collider while PostStep is
// walking these lists by index. Left as they were, they would point at a collider that may since
// have been destroyed.
void PhysicsWorld2D::Forget(const Collider2D& c) {
  for (Event& e : _events)
    if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
  for (Touching& t : _touching)
    if (t.a == &c || t.b == &c) t.a = t.b = nullptr;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld2D::PreStep() {
  // Transforms written since the last step teleport their bodies.
  for (Rigidbody2D* b : _bodies) {
    const Transform& t = b->transform();
    // PostStep stores the version after its own write, so a body it has just moved is not
    // teleported here.
    if (t.changeVersion() == b->_syncedVersion) continue;
    b->_body->SetTransform(ToB2(PlanePosition(t)), AngleOf(t.rotation()));
    // Without this, a sleeping body that was moved into mid-air would stay there and not fall.
    b->_body->SetAwake(true);
    b->_syncedVersion = t.changeVersion();
  }
  for (Collider2D* c : _colliders) {
    if (!c->_ownBody || c->transform().changeVersion() == c->_syncedVersion) continue;
    c->_ownBody->SetTransform(ToB2(PlanePosition(c->transform())), AngleOf(c->transform().rotation()));
    c->_syncedVersion = c->transform().changeVersion();
  }
}

void PhysicsWorld2D::Simulate() {
  const float dt = Engine::Current().time().fixedDeltaTime;
  if (dt > 0) _world->Step(dt, kVelocityIterations, kPositionIterations);
}

void PhysicsWorld2D::PostStep() {
  for (Rigidbody2D* b : _bodies) {
    if (b->_bodyType == RigidbodyType2D::Static || !b->_body->IsAwake()) continue;
    Transform& t = b->transform();
    const b2Vec2 p = b->_body->GetPosition();
    // The transform keeps its Z position, but its rotation is replaced by a pure turn about Z, so
    // a tilt about X or Y is lost.
    t.SetPositionAndRotation(Vector3(p.x, p.y, t.position().z),
                             math::AngleAxis(glm::degrees(b->_body->GetAngle()), Vector3(0, 0, 1)));
    b->_syncedVersion = t.changeVersion();
  }

  // Enter and exit in the order Box2D reported them, then stay for pairs that did not just begin.
  _enteredThisStep.assign(_touching.size(), 0);
  for (size_t i = 0; i < _events.size(); ++i) {
    const Event e = _events[i];
    // Forget has blanked this event: one of its colliders left the world, perhaps in a handler
    // called earlier in this loop.
    if (!e.a || !e.b) continue;
    // The pair is matched either way round, since Box2D may order the same two colliders
    // differently in a new contact.
    auto it = std::find_if(_touching.begin(), _touching.end(), [&](const Touching& t) {
      return (t.a == e.a && t.b == e.b) || (t.a == e.b && t.b == e.a);
    });
    // A begin for a pair already listed raises no second enter. A begin and an end within one step
    // give an enter and an exit, with no stay.
    if (e.begin && it == _touching.end()) {
      _touching.push_back({e.a, e.b});
      _enteredThisStep.push_back(1);
      Dispatch(*e.a, *e.b, 0);
    } else if (!e.begin && it != _touching.end()) {
      const size_t index = static_cast<size_t>(it - _touching.begin());
      // The flag is erased at the same index as the pair, or the later flags would belong to the
      // wrong pairs in the stay loop.
      _touching.erase(it);
      _enteredThisStep.erase(_enteredThisStep.begin() + static_cast<std::ptrdiff_t>(index));
      Dispatch(*e.a, *e.b, 2);
    }
  }
  _events.clear();
  for (size_t i = 0; i < _touching.size(); ++i) {
    const Touching t = _touching[i];
    if (t.a && t.b && !_enteredThisStep[i]) Dispatch(*t.a, *t.b, 1);
  }
  // Blanked pairs are erased here, once no loop is indexing the list. Forget nulls both sides
  // together, so testing one is enough.
  _touching.erase(std::remove_if(_touching.begin(), _touching.end(), [](const Touching& t) { return !t.a; }),
                  _touching.end());
}

// The list covers the whole body, so contacts of its other colliders are passed over. Order
// counts: `a` must own the contact's fixture A, because Deliver takes the sign of the normal from
// it.
b2Contact* PhysicsWorld2D::FindContact(const Collider2D& a, const Collider2D& b) const {
  if (a._fixtures.empty()) return nullptr;
  for (b2ContactEdge* e = a._fixtures.front()->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (ColliderOf(c->GetFixtureA()) == &a && ColliderOf(c->GetFixtureB()) == &b && c->IsTouching()) return c;
  }
  return nullptr;
}

void PhysicsWorld2D::Dispatch(Collider2D& a, Collider2D& b, int phase) {
  // By the time an exit is delivered the contact may be destroyed, so exit handlers get an empty
  // contact list.
  b2Contact* contact = phase == 2 ? nullptr : FindContact(a, b);
  Deliver(a, b, contact, true, phase);
  Deliver(b, a, contact, false, phase);
}

void PhysicsWorld2D::Deliver(Collider2D& self, Collider2D& other, b2Contact* contact, bool selfIsA, int phase) {
  GameObject* targets[2] = {&self.gameObject(), self._body ? &self._body->gameObject() : nullptr};
  // When the collider sits on its body's own object, this keeps the handlers there from being
  // called twice.
  if (targets[1] == targets[0]) targets[1] = nullptr;
  const bool trigger = self.isTrigger() || other.isTrigger();
  if (!trigger) {
    _collision.collider = &other;
    _collision.otherCollider = &self;
    _collision.rigidbody = other._body;
    _collision.gameObject = &other.gameObject();
    _collision.transform = &other.transform();
    _collision.contacts.clear();
    if (contact) {
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      // Box2D's normal points from A to B; each side sees it out of the other collider.
      const Vector2 normal = ToGlm(manifold.normal) * (selfIsA ? -1.0f : 1.0f);
      for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
        _collision.contacts.push_back({ToGlm(manifold.points[i]), normal, manifold.separations[i], &self, &other});
    }
    const Vector2 mine = self._body ? self._body->velocity() : Vector2(0);
    const Vector2 theirs = other._body ? other._body->velocity() : Vector2(0);
    _collision.relativeVelocity = theirs - mine;
  }
  for (GameObject* target : targets) {
    if (!target) continue;
    const auto& components = target->components();
    // Walked by index with the size read afresh, since a handler may add a component and so
    // invalidate iterators.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* component = components[i].get();
      if (trigger) {
        auto* h = dynamic_cast<ITriggerHandler2D*>(component);
        if (!h) continue;
        if (phase == 0) h->OnTriggerEnter2D(other);
        else if (phase == 1) h->OnTriggerStay2D(other);
        else h->OnTriggerExit2D(other);
      } else {
        auto* h = dynamic_cast<ICollisionHandler2D*>(component);
        if (!h) continue;
        if (phase == 0) h->OnCollisionEnter2D(_collision);
        else if (phase == 1) h->OnCollisionStay2D(_collision);
        else h->OnCollisionExit2D(_collision);
      }
    }
  }
}

}  // namespace engine
