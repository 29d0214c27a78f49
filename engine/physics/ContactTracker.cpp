#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// A collision starts only once the surfaces are this close; a trigger once they overlap.
constexpr float kEnterSeparation = 0.01f;
constexpr float kTriggerEnterSeparation = 0.0f;

// The collider with the lower instance id must come first, or one pair would get two keys. Ids 3
// and 7 give 3 in the high half and 7 in the low half.
uint64_t PairKey(const Collider& a, const Collider& b) {
  return (uint64_t(a.GetInstanceID()) << 32) | b.GetInstanceID();
}

bool Present(const Handle<Collider>& c) {
  Collider* p = c.Get();
  return p && p->inWorld() && p->isActiveAndEnabled();
}

// A missing body counts as asleep, so a sleeping body resting on static ground stops getting stay
// events.
bool Sleeping(const Handle<Rigidbody>& b) {
  Rigidbody* p = b.Get();
  return !p || p->IsSleeping();
}

// Calls `fn` on every component of `object` that implements `I`; components added meanwhile are
// reached too, because the list is read by index.
template <class I, class Fn>
void ForEachHandler(GameObject& object, Fn&& fn) {
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* handler = dynamic_cast<I*>(components[i].get())) fn(*handler);
}

// A kinematic stand-in met a dynamic body as an immovable one would; the impulse reported is the
// share a free body of its mass would have taken (the same factor on both sides).
float StandInShare(const Rigidbody* a, const Rigidbody* b) {
  const Rigidbody* standIn = a && a->isStandIn() ? a : b && b->isStandIn() ? b : nullptr;
  const Rigidbody* other = standIn == a ? b : a;
  if (!standIn || !other || other->isKinematic()) return 1.0f;
  return standIn->mass() / (standIn->mass() + other->mass());
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
  _points.clear();
  _current.clear();
  _next.clear();
  _events.clear();

  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0, n = m->getNumContacts(); j < n; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // The point's index is passed along because one compound object can carry several colliders.
      Collider* c0 = PhysicsWorld::ColliderOf(o0, p.m_index0);
      Collider* c1 = PhysicsWorld::ColliderOf(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet's normal points into object 0; the pair is kept with the older collider as A.
      Vector3 normal = ToGlm(p.m_normalWorldOnB);
      // Swapping the colliders flips the normal too, so it points into A whichever order Bullet
      // used.
      if (c0->GetInstanceID() > c1->GetInstanceID()) {
        std::swap(c0, c1);
        normal = -normal;
      }
      // The two surface points differ by the separation, so their midpoint is reported.
      const Vector3 point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      _points.push_back({PairKey(*c0, *c1), c0, c1, point, normal, p.getDistance(), p.getAppliedImpulse()});
    }
  }
  // Points of one pair can lie in several manifolds. Sorting brings them together for the grouping
  // below and puts the pairs in the key order that the comparison with the previous step relies
  // on.
  std::sort(_points.begin(), _points.end(), [](const RawPoint& x, const RawPoint& y) { return x.key < y.key; });

  // Group the points into pairs.
  for (uint32_t i = 0; i < _points.size();) {
    const RawPoint& head = _points[i];
    Pair pair;
    pair.key = head.key;
    pair.a = head.a;
    pair.b = head.b;
    pair.bodyA = head.a->attachedRigidbody();
    pair.bodyB = head.b->attachedRigidbody();
    pair.trigger = head.a->isTrigger() || head.b->isTrigger();
    pair.first = i;
    float closest = head.separation;
    // This loop moves i past the whole group, so the outer loop has no increment of its own.
    for (; i < _points.size() && _points[i].key == head.key; ++i) {
      closest = std::min(closest, _points[i].separation);
      pair.impulseOnA += _points[i].normalIntoA * _points[i].impulse;
    }
    pair.count = i - pair.first;
    if (Rigidbody* b = pair.bodyA.Get()) pair.velocityA = b->_preSolveVelocity;
    if (Rigidbody* b = pair.bodyB.Get()) pair.velocityB = b->_preSolveVelocity;
    if (!pair.trigger) pair.impulseOnA *= StandInShare(pair.bodyA.Get(), pair.bodyB.Get());
    // The closest point decides: at a separation of 0.005 a collision counts as touching, but a
    // trigger does not.
    pair.touching = closest <= (pair.trigger ? kTriggerEnterSeparation : kEnterSeparation);
    _current.push_back(pair);
  }

  // Diff against the previous step (both lists are sorted by key).
  size_t prev = 0;
  // The event stores an index into _previous, which therefore must stay unchanged until Dispatch
  // has delivered it.
  auto exitOld = [&](size_t index) {
    const Pair& old = _previous[index];
    // A collider that was disabled, deactivated or destroyed raises no exit.
    if (Present(old.a) && Present(old.b))
      _events.push_back({Kind::Exit, true, static_cast<uint32_t>(index)});
  };
  // Both lists are walked once, side by side. With previous keys 1 and 3 and current keys 2 and 3,
  // pair 1 exits, pair 2 enters and pair 3 stays.
  for (uint32_t i = 0; i < _current.size(); ++i) {
    Pair& now = _current[i];
    while (prev < _previous.size() && _previous[prev].key < now.key) exitOld(prev++);
    // A known pair carries on while Bullet still reports a point for it, even beyond the enter
    // distance, so small gaps don't cause repeated exits and enters.
    const bool known = prev < _previous.size() && _previous[prev].key == now.key;
    if (known) {
      ++prev;
      const bool bothAsleep = Sleeping(now.bodyA) && Sleeping(now.bodyB);
      // A sleeping pair gets no stay event but is still kept in _next, so falling asleep raises no
      // exit and waking no second enter.
      if (!bothAsleep) _events.push_back({Kind::Stay, false, i});
      _next.push_back(now);
    } else if (now.touching) {
      // A new pair that is near but not touching is not remembered, so it can still enter in a
      // later step.
      _events.push_back({Kind::Enter, false, i});
      _next.push_back(now);
    }
  }
  while (prev < _previous.size()) exitOld(prev++);
}

void ContactTracker::Dispatch() {
  // Stand-ins turn dynamic before anyone hears of the contacts that pushed them.
  for (const Pair& pair : _current) {
    // Triggers don't push, and neither do pairs whose surfaces are still apart.
    if (pair.trigger || !pair.touching) continue;
    for (const Handle<Rigidbody>& handle : {pair.bodyA, pair.bodyB})
      if (Rigidbody* b = handle.Get(); b && b->isStandIn()) b->PushStandIn();
  }
  for (const Event& e : _events) Deliver(e);
  // The swap waits until delivery is done, because exit events read their pair from _previous.
  std::swap(_previous, _next);
  _next.clear();
}

void ContactTracker::Deliver(const Event& e) {
  const Pair& pair = e.fromPrevious ? _previous[e.pair] : _current[e.pair];
  Collider* a = pair.a.Get();
  Collider* b = pair.b.Get();
  if (!a || !b) return;
  if (pair.trigger) {
    DeliverTrigger(e.kind, *a, *b);
    // The first side's handlers may have destroyed either collider, so both handles are resolved
    // again before the other side hears of it.
    if ((a = pair.a.Get()) && (b = pair.b.Get())) DeliverTrigger(e.kind, *b, *a);
  } else {
    DeliverCollision(e.kind, pair, true);
    if (pair.a.Get() && pair.b.Get()) DeliverCollision(e.kind, pair, false);
  }
}

// Both handles must still resolve when this is called; Deliver checks them first. sideA picks
// whose handlers are called, and the other collider is the one reported.
void ContactTracker::DeliverCollision(Kind kind, const Pair& pair, bool sideA) {
  Collider& self = *(sideA ? pair.a : pair.b).Get();
  Collider& other = *(sideA ? pair.b : pair.a).Get();
  // One record is reused for each delivery, so a handler that wants the contacts later must copy
  // them.
  Collision& r = _record;
  r.collider = &other;
  r.thisCollider = &self;
  r.rigidbody = (sideA ? pair.bodyB : pair.bodyA).Get();
  r.gameObject = &other.gameObject();
  r.transform = &other.transform();
  r.contacts.clear();
  // Normals and impulses are stored as acting on A, so B's view is the negative.
  const float sign = sideA ? 1.0f : -1.0f;
  // An exit has no points to show: its pair's range refers to the previous step's _points, which
  // Collect has replaced.
  if (kind != Kind::Exit)
    for (uint32_t i = pair.first; i < pair.first + pair.count; ++i) {
      const RawPoint& p = _points[i];
      r.contacts.push_back({p.point, p.normalIntoA * sign, &self, &other, p.separation});
    }
  r.impulse = kind == Kind::Exit ? Vector3(0) : pair.impulseOnA * sign;
  // This is the other side's velocity minus this side's: if A moves at 3 towards a still B, A is
  // told −3 and B is told 3. An exit uses the velocities saved when the pair was last seen.
  r.relativeVelocity = sideA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;

  auto call = [&](ICollisionHandler& h) {
    switch (kind) {
      case Kind::Enter: h.OnCollisionEnter(r); break;
      case Kind::Stay: h.OnCollisionStay(r); break;
      case Kind::Exit: h.OnCollisionExit(r); break;
    }
  };
  GameObject& object = self.gameObject();
  ForEachHandler<ICollisionHandler>(object, call);
  // The body's object hears its children's contacts (a car root hears every part).
  Rigidbody* body = (sideA ? pair.bodyA : pair.bodyB).Get();
  // A collider on the body's own object was served above, so the comparison prevents a second
  // call.
  if (body && &body->gameObject() != &object) ForEachHandler<ICollisionHandler>(body->gameObject(), call);
}

void ContactTracker::DeliverTrigger(Kind kind, Collider& self, Collider& other) {
  Handle<Collider> otherHandle(&other);
  auto call = [&](ITriggerHandler& h) {
    // The other collider is looked up before each handler, so once one handler destroys it the
    // remaining ones are skipped.
    Collider* o = otherHandle.Get();
    if (!o) return;
    switch (kind) {
      case Kind::Enter: h.OnTriggerEnter(*o); break;
      case Kind::Stay: h.OnTriggerStay(*o); break;
      case Kind::Exit: h.OnTriggerExit(*o); break;
    }
  };
  Rigidbody* body = self.attachedRigidbody();
  GameObject& object = self.gameObject();
  ForEachHandler<ITriggerHandler>(object, call);
  if (body && &body->gameObject() != &object) ForEachHandler<ITriggerHandler>(body->gameObject(), call);
}

void ContactTracker::DebugPoints(std::vector<DebugLine>& out) const {
  constexpr float s = 0.05f;
  const Color red(1, 0, 0, 1);
  for (const RawPoint& p : _points) {
    out.push_back({p.point - Vector3(s, 0, 0), p.point + Vector3(s, 0, 0), red});
    out.push_back({p.point - Vector3(0, s, 0), p.point + Vector3(0, s, 0), red});
    out.push_back({p.point - Vector3(0, 0, s), p.point + Vector3(0, 0, s), red});
    out.push_back({p.point, p.point + p.normalIntoA * (4 * s), red});
  }
}

}  // namespace engine
