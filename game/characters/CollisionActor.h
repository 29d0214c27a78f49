#pragma once
// A component that acts on the collisions its object's collision observer reports: it takes the
// observer on its own object when the template names none, listens while enabled, and hands each
// reported contact begin to `CollisionAction`.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/entities/interactive/CollisionRelays.h"

namespace bonebox {

class CollisionActor : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collisionObserver", &CollisionActor::_collisionObserver);
  }

 protected:
  virtual void CollisionAction(const engine::Collision& collision) = 0;

 private:
  engine::Handle<CollisionObserver> _collisionObserver;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
