#include "game/sandbox/arena/EnemyDeath.h"

#include <utility>

#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

bool EnemyDeath::Watch(InteractableObject& entity, Handler onDead) {
  Stop();
  IHealth* health = entity.GetInteractive<IHealth>();
  if (!health) return false;
  _entity = engine::Handle<engine::Object>(&entity);
  _healthOwner = engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(health));
  _health = health;
  _token = health->HealthEnded.Subscribe([this, onDead = std::move(onDead)](IHealth*) {
    InteractableObject* dead = Entity();
    Stop();  // once: a health brought back and ended again is not a second death
    if (dead) onDead(dead);
  });
  return true;
}

void EnemyDeath::Stop() {
  if (_health && _healthOwner.Get()) _health->HealthEnded.Unsubscribe(_token);
  _health = nullptr;
  _healthOwner = nullptr;
  _token = {};
}

InteractableObject* EnemyDeath::Entity() const {
  return dynamic_cast<InteractableObject*>(_entity.Get());
}

}  // namespace bonebox
