#pragma once
// How the wave arena hears that one of its enemies died: through the death event (OnDead) of the
// first health system (the older kit's ai::HealthSystem) on the enemy or below it, which every
// arena enemy template carries and which is raised once per life. The watch calls back once,
// with the enemy's entity. Moving to another death signal means changing only this file.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace bonebox {

namespace ai {
class HealthSystem;
}
class InteractableObject;

class EnemyDeath {
 public:
  using Handler = std::function<void(InteractableObject*)>;

  EnemyDeath() = default;
  EnemyDeath(const EnemyDeath&) = delete;
  EnemyDeath& operator=(const EnemyDeath&) = delete;
  ~EnemyDeath() { Stop(); }

  // Calls `onDead` once when the entity's health system reports its death; false (and no call
  // ever) when the entity has no health system, so it can never die.
  bool Watch(InteractableObject& entity, Handler onDead);
  // Stops listening; nothing is called afterwards.
  void Stop();
  InteractableObject* Entity() const;

 private:
  engine::Handle<engine::Object> _entity;
  engine::Handle<ai::HealthSystem> _health;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
