#pragma once
// How the wave arena hears that one of its enemies died. The characters report death through
// their health role (IHealth::HealthEnded, raised once the damage system has emptied the health
// container), so this watch subscribes there and calls back once, with the enemy's entity. Moving
// to another death signal means changing only this file.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace bonebox {

class IHealth;
class InteractableObject;

class EnemyDeath {
 public:
  using Handler = std::function<void(InteractableObject*)>;

  EnemyDeath() = default;
  EnemyDeath(const EnemyDeath&) = delete;
  EnemyDeath& operator=(const EnemyDeath&) = delete;
  ~EnemyDeath() { Stop(); }

  // Calls `onDead` once when the entity's health ends; false (and no call ever) when the entity
  // has no health role, so it can never die.
  bool Watch(InteractableObject& entity, Handler onDead);
  // Stops listening; nothing is called afterwards.
  void Stop();
  InteractableObject* Entity() const;

 private:
  engine::Handle<engine::Object> _entity;
  engine::Handle<engine::Object> _healthOwner;  // the health's component, which may go first
  IHealth* _health = nullptr;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
