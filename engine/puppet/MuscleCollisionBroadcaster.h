#pragma once
// The puppet's mark on each of its muscles' collider objects: game code recognises a muscle
// collider by it and hits the muscle through it. It also relays the muscle's contacts with bodies
// outside the character (not static colliders, not the character's own bodies or what it holds)
// to the puppet's behaviours, so a thrown crate or a car knocks the character about.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/CollisionHandlers.h"

namespace engine {

class PuppetMaster;

class MuscleCollisionBroadcaster : public Component, public ICollisionHandler {
 public:
  PuppetMaster* puppet() const { return _puppet.Get(); }
  int muscleIndex() const { return _muscleIndex; }
  void Set(PuppetMaster* puppet, int muscleIndex);

  // Unpins the muscle by `unpin` (1000 to 1e6), then pushes its body with `impulse` (N·s) at the
  // world `position`: see PuppetMaster::Hit for the rule on forces.
  void Hit(float unpin, const Vector3& impulse, const Vector3& position);
  // Whether the muscle was cut off its puppet (or the puppet is gone).
  bool isDisconnected() const;

  void OnCollisionEnter(const Collision& collision) override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  Handle<PuppetMaster> _puppet;
  int _muscleIndex = -1;
};

}  // namespace engine
