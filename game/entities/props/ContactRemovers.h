#pragma once
// Components that remove objects on contact: DestroyOnCollide removes its own object when a
// collision begins; Killer removes whatever enters its trigger (or whose trigger it enters).
// An object that is an entity's root goes through the entity's Destroy, so the entity is
// announced as gone and its links let go; any other object is destroyed directly.
#include "engine/core/Component.h"
#include "engine/physics/CollisionHandlers.h"

namespace engine {
class GameObject;
}

namespace bonebox {

// Removes `object`: through its entity when it is an entity's root, else directly.
void DestroyObjectOrEntity(engine::GameObject& object);

class DestroyOnCollide : public engine::Component, public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

class Killer : public engine::Component, public engine::ITriggerHandler {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

}  // namespace bonebox
