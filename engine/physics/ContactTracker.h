#pragma once
// Turns Bullet's contact manifolds into enter, stay and exit events per collider pair, and
// dispatches them after the step. Every buffer is kept between steps, so a steady stream of
// contacts allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

class btDispatcher;

namespace engine {

class Collider;
class Rigidbody;

class ContactTracker {
 public:
  // Reads the manifolds of the step that just ran and works out the events.
  void Collect(btDispatcher& dispatcher);
  // Calls the handlers: pairs in the order of their colliders' creation, side A before side B.
  void Dispatch();
  // The last step's contact points, as small crosses.
  void DebugPoints(std::vector<DebugLine>& out) const;

 private:
  struct RawPoint {
    uint64_t key;
    Collider* a;
    Collider* b;
    Vector3 point;
    Vector3 normalIntoA;
    float separation;
    float impulse;
  };
  struct Pair {
    uint64_t key = 0;
    Handle<Collider> a, b;
    Handle<Rigidbody> bodyA, bodyB;
    bool trigger = false;
    bool touching = false;  // close enough to start an event
    uint32_t first = 0, count = 0;  // into _points; count 0 for exits
    Vector3 impulseOnA{0};
    Vector3 velocityA{0}, velocityB{0};  // before the solve
  };
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    bool fromPrevious;
    uint32_t pair;
  };

  void Deliver(const Event& e);
  void DeliverCollision(Kind kind, const Pair& pair, bool sideA);
  void DeliverTrigger(Kind kind, Collider& self, Collider& other);

  std::vector<RawPoint> _points;
  std::vector<Pair> _current;
  std::vector<Pair> _previous;
  std::vector<Pair> _next;
  std::vector<Event> _events;
  Collision _record;  // pooled: refilled for every call
};

}  // namespace engine
