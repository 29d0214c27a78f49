/*
 * Wraps a one-time subscription to a health system's death event. Watch ends any earlier
 * subscription before it looks for the new one, so one object follows one entity at a time.
 */
#include "game/sandbox/arena/EnemyDeath.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/characters/oldai/HealthSystem.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

bool EnemyDeath::Watch(InteractableObject& entity, Handler onDead) {
  Stop();
  ai::HealthSystem* health = entity.gameObject().GetComponentInChildren<ai::HealthSystem>();
  if (!health) return false;
  _entity = engine::Handle<engine::Object>(&entity);
  _health = health;
  _token = health->OnDead.Subscribe([this, onDead = std::move(onDead)](ai::HealthSystem*) {
    InteractableObject* dead = Entity();
    Stop();
    if (dead) onDead(dead);
  });
  return true;
}

// Can be called again: the cleared handle skips the unsubscribe. _entity is kept on purpose, as
// Spawner finds the watch of a dead enemy through Entity() after the watch has stopped.
void EnemyDeath::Stop() {
  if (ai::HealthSystem* health = _health.Get()) health->OnDead.Unsubscribe(_token);
  _health = nullptr;
  _token = {};
}

InteractableObject* EnemyDeath::Entity() const {
  return dynamic_cast<InteractableObject*>(_entity.Get());
}

}  // namespace bonebox
