#pragma once
// The 2D physics world of one Engine: a Box2D world stepped once per fixed step (in the frame's
// PhysicsSimulate phase, after 3D), its bodies and colliders, and the 2D contact and trigger
// events, dispatched after the step. Created on first use on a hidden "[Physics2D]" object.
//
// Enter comes when two fixtures start touching, exit when they stop, stay once per step in
// between (never on the enter step). As with 3D, no exit is raised when a collider is disabled
// or destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics2d/Physics2DTypes.h"

class b2World;
class b2Contact;

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D : public Component {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  static PhysicsWorld2D& Of(Engine& engine);
  static PhysicsWorld2D& Current();

  b2World& box2d() { return *_world; }
  Vector2 gravity() const;
  void SetGravity(const Vector2& g);

  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void RebuildCollider(Collider2D& c);
  void AddBody(Rigidbody2D& b);
  void RemoveBody(Rigidbody2D& b);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  class Listener;
  struct Event {
    Collider2D* a;
    Collider2D* b;
    bool begin;
  };
  struct Touching {
    Collider2D* a;
    Collider2D* b;
  };

  void PreStep();
  void Simulate();
  void PostStep();
  void Shutdown();
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  Rigidbody2D* OwnerBodyOf(const Collider2D& c) const;
  // Drops queued events and touching pairs naming the collider, so no exit is raised for it.
  void Forget(const Collider2D& c);
  void Dispatch(Collider2D& a, Collider2D& b, int phase);  // 0 enter, 1 stay, 2 exit
  void Deliver(Collider2D& self, Collider2D& other, b2Contact* contact, bool selfIsA, int phase);
  b2Contact* FindContact(const Collider2D& a, const Collider2D& b) const;

  std::unique_ptr<b2World> _world;
  std::unique_ptr<Listener> _listener;
  std::vector<Collider2D*> _colliders;
  std::vector<Rigidbody2D*> _bodies;
  std::vector<Event> _events;
  std::vector<Touching> _touching;
  std::vector<uint8_t> _enteredThisStep;  // parallel to _touching
  Collision2D _collision;  // reused for every delivery
  std::vector<uint64_t> _phaseCallbacks;
  bool _silent = false;  // fixtures being destroyed: Box2D's end-contact calls are not events
};

}  // namespace engine
