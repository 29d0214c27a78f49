#pragma once
// The older kit's health: it starts each life at `_health` and says when it is dead. A character
// that takes damage through a HealthContainer names it in `_healthContainer`, and this health
// follows it; without one, TakeDamage lowers it directly. Either way OnDead is raised exactly once
// per life, when the health first reaches 0, so whoever counts deaths (the wave arena) counts each
// character once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/HealthContainer.h"

namespace bonebox::ai {

class HealthSystem;
using DeadHealthEvent = engine::Event<HealthSystem*>;

class HealthSystem : public engine::Component {
 public:
  DeadHealthEvent OnDead;

  bool IsDead() const { return curentHealth <= 0; }
  float CurentHealth() const { return curentHealth; }
  HealthContainer* FollowedContainer() const { return _healthContainer.Get(); }
  // Lowers the health (the followed container's, when there is one) by `amount` (> 0).
  void TakeDamage(float amount);
  // Takes all that is left: the character dies now, unless it already is dead.
  void Kill();

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_health", &HealthSystem::_health);
    f.Field("_healthContainer", &HealthSystem::_healthContainer);
  }

 private:
  void Follow();
  void CheckDeath();

  float _health = 100;
  engine::Handle<HealthContainer> _healthContainer;
  float curentHealth = 0;
  bool _deathRaised = false;
  engine::SubscriptionToken _decreasedToken;
  engine::SubscriptionToken _endedToken;
};

}  // namespace bonebox::ai
