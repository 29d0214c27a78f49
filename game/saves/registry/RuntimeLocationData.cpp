/*
 * Keeps three lists of live entities in step with the factory's events. A creation event ends in
 * Register, which adds an entry and subscribes to the entity's Destroyed event; that event ends in
 * Forget, which removes the entry again. The tokens stored in the members and in the entries are
 * what lets Dispose cut both kinds of link. Init has to run before anything is registered through
 * the factory.
 */
#include "game/saves/registry/RuntimeLocationData.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

RuntimeLocationData::RuntimeLocationData(EntitiesFactory* entitiesFactory, LocationsService* locationsService)
    : _entitiesFactory(entitiesFactory), _locationsService(locationsService) {}

// The factory outlives the registry (the scene's container made the factory first, so it goes
// last); a registry disposed already touches nothing here.
RuntimeLocationData::~RuntimeLocationData() { Dispose(); }

void RuntimeLocationData::Init() {
  // The first token stands for all three subscriptions: they are made together and cleared
  // together.
  if (!_entitiesFactory || _entityCreated) return;
  _entityCreated = _entitiesFactory->EntityCreated.Subscribe(
      [this](const std::string& id, InteractableObject* entity) { OnEntityCreated(id, entity); });
  _charaterCreated = _entitiesFactory->CharaterCreated.Subscribe(
      [this](const std::string& id, InteractableObject* entity) { CharaterCreated(id, entity); });
  _vehicleCreated = _entitiesFactory->VehicleCreated.Subscribe(
      [this](const std::string& id, InteractableObject* entity) { VehicleCreated(id, entity); });
}

void RuntimeLocationData::Dispose() {
  if (_entitiesFactory && _entityCreated) {
    _entitiesFactory->EntityCreated.Unsubscribe(_entityCreated);
    _entitiesFactory->CharaterCreated.Unsubscribe(_charaterCreated);
    _entitiesFactory->VehicleCreated.Unsubscribe(_vehicleCreated);
  }
  // Cleared tokens make a second Dispose skip the factory, and let a later Init subscribe again.
  _entityCreated = {};
  _charaterCreated = {};
  _vehicleCreated = {};
  // An entity that outlives the registry must not call back into it.
  for (std::vector<Entry>* registry : {&_entities, &_characters, &_vehicles})
    for (Entry& entry : *registry) {
      // The entries themselves stay in their lists; only their link to the entity is cut.
      if (InteractableObject* entity = entry.entity.Get()) entity->Destroyed.Unsubscribe(entry.destroyed);
      entry.destroyed = {};
    }
}

void RuntimeLocationData::OnEntityCreated(const std::string& id, InteractableObject* entity) {
  Register(_entities, "Prop", id, entity);
}

void RuntimeLocationData::CharaterCreated(const std::string& id, InteractableObject* entity) {
  Register(_characters, "Character", id, entity);
}

void RuntimeLocationData::VehicleCreated(const std::string& id, InteractableObject* entity) {
  Register(_vehicles, "Vehicle", id, entity);
}

void RuntimeLocationData::Register(std::vector<Entry>& registry, const char* kind, const std::string& id,
                                   InteractableObject* entity) {
  // A null entity must not get further: the search below compares with what the handles give, so
  // it would match an entry whose entity is gone.
  if (!entity) return;
  // A map from entity to ID: announcing the same entity again only renames its entry.
  auto existing = std::find_if(registry.begin(), registry.end(), [entity](const Entry& e) { return e.entity.Get() == entity; });
  if (existing != registry.end()) {
    existing->id = id;
  } else {
    Entry entry{entity, id, {}};
    // The handler captures the registry and not the entry, because entries move when the vector
    // grows or others are erased.
    entry.destroyed = entity->Destroyed.Subscribe([this](InteractableObject* gone) { InteractableObjectDestroyed(gone); });
    registry.push_back(std::move(entry));
  }
  engine::log::Info(std::string(kind) + " registered:" + id + "/" + entity->gameObject().name());
}

void RuntimeLocationData::Forget(std::vector<Entry>& registry, InteractableObject* entity) {
  // Removes the entry of the given entity and keeps those of other live ones; the order of the
  // rest is unchanged.
  std::erase_if(registry, [entity](Entry& entry) {
    InteractableObject* registered = entry.entity.Get();
    if (registered != entity && registered) return false;
    // Entries whose entity is already gone go too; they can never be saved.
    if (registered) registered->Destroyed.Unsubscribe(entry.destroyed);
    return true;
  });
}

void RuntimeLocationData::InteractableObjectDestroyed(InteractableObject* entity) {
  if (!entity) return;
  // The event tells only which entity went, not which list holds it, so all three are searched. A
  // list without it loses at most its dead entries.
  Forget(_entities, entity);
  Forget(_characters, entity);
  Forget(_vehicles, entity);
}

}  // namespace bonebox
