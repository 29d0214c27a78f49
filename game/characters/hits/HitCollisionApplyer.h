#pragma once
// Turns physical contact into blows: when its collision observer reports a contact, the body on
// the other side is struck (its IHittable, on the body's object) with this applyer's force at the
// first contact point. A contact with a static collider or a body that cannot be struck does nothing.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/characters/hits/HitContracts.h"
#include "game/entities/interactive/CollisionRelays.h"

namespace bonebox::hits {

class HitCollisionApplyer : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnCollision(const engine::Collision& collision) const;

  void SetObserver(CollisionObserver* observer) { _collisionObserver = observer; }
  void SetHitForce(bonebox::hits::HitForce force) { _hitForce = force; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collisionObserver", &HitCollisionApplyer::_collisionObserver);
    f.Field("_hitForce", &HitCollisionApplyer::_hitForce);
  }

 private:
  engine::Handle<CollisionObserver> _collisionObserver;
  bonebox::hits::HitForce _hitForce = bonebox::hits::HitForce::Weak;
  engine::Handle<CollisionObserver> _subscribed;
  engine::SubscriptionToken _token{};
};

}  // namespace bonebox::hits
