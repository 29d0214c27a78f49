#pragma once
// Strikes whatever body its part touches with its blow: the other collider's body, if its object
// receives blows (a light-puppet character's part), is relaxed by `_relaxInfo`. Without an
// observer set on the template, it listens to the one on its own object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/characters/relax/RelaxContracts.h"
#include "game/entities/interactive/CollisionRelays.h"

namespace bonebox {

class RelaxCollisionApplyer : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void SetRelaxInfo(RelaxInfo info) { _relaxInfo = info; }
  void SetCollisionObserver(CollisionObserver* observer) { _collisionObserver = observer; }
  // One contact, as the observer reports it.
  void OnCollisionEntered(const engine::Collision& collision);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_relaxInfo", &RelaxCollisionApplyer::_relaxInfo);
    f.Field("_collisionObserver", &RelaxCollisionApplyer::_collisionObserver);
  }

 private:
  RelaxInfo _relaxInfo;
  engine::Handle<CollisionObserver> _collisionObserver;
  engine::Handle<CollisionObserver> _subscribed;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
