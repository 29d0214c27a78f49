/*
 * Spawns a configured list of catalogue entities and counts the deaths of those that have health.
 * Construct must supply the factory and catalogue before Start, which requests every entry without
 * waiting for the earlier ones. Each finished creation names its entity and subscribes to its
 * health, and OnDestroy drops the subscriptions.
 */
#include "game/characters/creatures/ArenaLineUp.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

void ArenaLineUp::Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IStaticDataService> staticData) {
  _entitiesFactory = entitiesFactory;
  _staticData = staticData;
}

void ArenaLineUp::Start() {
  if (!_entitiesFactory || !_staticData) {
    engine::log::Error("[ARENA] The scene has no entities factory or catalogue: nobody is spawned");
    return;
  }
  for (const ArenaEntry& entry : _entries) SpawnEntry(entry);
}

void ArenaLineUp::SpawnEntry(const ArenaEntry& entry) {
  // An unknown ID skips this entry alone; the rest of the list still spawns.
  ResourceEntity* record = _staticData->GetEntityData(entry.ID);
  if (!record) {
    engine::log::Error("[ARENA] No catalogue record with ID \"" + entry.ID + "\": it is left out");
    return;
  }
  const std::string name = entry.Name.empty() ? record->ResourceName() : entry.Name;
  const engine::Quaternion rotation = glm::angleAxis(glm::radians(entry.Yaw), engine::Vector3(0, 1, 0));
  // The record's type picks the factory call: character records become characters, and any other
  // record is created as a prop.
  auto task = dynamic_cast<CharacterEntity*>(record)
                  ? _entitiesFactory->CreateCharacter(entry.ID, entry.Position, rotation, true)
                  : _entitiesFactory->CreateProp(entry.ID, entry.Position, rotation, nullptr);
  // The creation may finish after this component is gone, so the callback holds a handle and
  // checks it instead of using a raw pointer.
  engine::Handle<ArenaLineUp> self(this);
  task.Then([self, name](const engine::Task<InteractableObject*>& created) {
    if (created.IsFaulted()) {
      engine::log::Error("[ARENA] " + name + " could not be spawned: " + created.ErrorMessage());
      return;
    }
    InteractableObject* entity = created.Result();
    ArenaLineUp* lineUp = self.Get();
    if (!entity || !lineUp) return;
    entity->gameObject().SetName(name);
    if (IHealth* health = entity->GetInteractive<IHealth>()) lineUp->Watch(*health, name);
    engine::log::Info("[ARENA] " + name + " joins");
  });
}

void ArenaLineUp::Watch(IHealth& health, const std::string& name) {
  // The raw health pointer can't tell whether its object still exists, so a handle to the same
  // object is kept beside it for OnDestroy to check.
  Watched watched{engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(&health)), &health, {}};
  watched.token = health.HealthEnded.Subscribe([this, name](IHealth*) {
    ++_deaths;
    engine::log::Info("[ARENA] " + name + " is dead");
  });
  _watched.push_back(std::move(watched));
}

void ArenaLineUp::OnDestroy() {
  // The callbacks capture this component's raw pointer, so they must be removed before it goes, or
  // a later death would call into a destroyed object. Health whose owner is already gone is
  // skipped, as its pointer can no longer be used.
  for (Watched& watched : _watched)
    if (watched.owner.Get()) watched.health->HealthEnded.Unsubscribe(watched.token);
  _watched.clear();
}

ENGINE_REGISTER_COMPONENT(ArenaLineUp, "bonebox.ArenaLineUp")

}  // namespace bonebox
