#pragma once
// A behaviour of a PuppetMaster: one at a time is active (PuppetMaster::Activate) and sets, every
// Active physics step, how strongly each muscle is pinned and driven. Behaviours sit on any object
// of the character; the puppet lists them in order and tells each which puppet it serves.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PuppetMaster;

class PuppetBehaviour : public Component {
 public:
  PuppetMaster* puppet() const { return _puppet.Get(); }
  bool isActive() const { return _active; }
  // Makes this behaviour the puppet's active one.
  void Activate();

  // Whether the character counts as on its feet while this behaviour is active.
  virtual bool IsBalanced() const { return false; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 protected:
  friend class PuppetMaster;
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  // Each Active physics step while active: set the muscles' behaviour weights.
  virtual void OnPrePhysics(float dt) {}
  // A muscle was hit (every behaviour hears it, active or not).
  virtual void OnMuscleHit(int muscleIndex, float unpin) {}
  // A muscle's body met a body outside the character (every behaviour hears it); the physics has
  // already pushed it.
  virtual void OnMuscleCollision(int muscleIndex, const Collision& collision) {}
  // The puppet's muscles were set up (again).
  virtual void OnMusclesSetUp() {}

 private:
  Handle<PuppetMaster> _puppet;
  bool _active = false;
};

}  // namespace engine
