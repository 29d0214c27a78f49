#pragma once
// The registry of everything the entities factory made in the running location: props,
// characters and vehicles, each with its catalogue ID, in registration order. It learns of them
// from the factory's creation events between Init and Dispose and forgets an entity when the
// entity raises Destroyed. It turns what it holds, with the welds and ropes between saved props,
// into a location save (GetSaveLocationData). What is not made through the factory (projectiles, balloons, detached
// limbs, the scenery) is never registered.
//
// One instance per location scene, built and owned by the scene's container, which disposes it
// before the factory it listens to whatever order the scene's objects and its container go in.
// Being an engine object, it can be held by weak handle. The registry holds the entities weakly
// (they belong to the scene), so one removed without its Destroyed event reads as gone rather
// than dangling.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/di/Dependencies.h"
#include "engine/di/Disposable.h"
#include "game/saves/LocationSaveData.h"

namespace bonebox {

class EntitiesFactory;
class LocationsService;
class InteractableObject;

class RuntimeLocationData : public engine::Object, public engine::IDisposable {
 public:
  using InjectConstructor = engine::Deps<EntitiesFactory*, LocationsService*>;

  // One registered entity: its catalogue ID and the subscription to its Destroyed event.
  struct Entry {
    engine::Handle<InteractableObject> entity;
    std::string id;
    engine::SubscriptionToken destroyed;
  };

  RuntimeLocationData(EntitiesFactory* entitiesFactory, LocationsService* locationsService);
  ~RuntimeLocationData() override;
  RuntimeLocationData(const RuntimeLocationData&) = delete;
  RuntimeLocationData& operator=(const RuntimeLocationData&) = delete;

  // Subscribes to the factory's three creation events; a second Init does not subscribe twice.
  void Init();
  // Removes those subscriptions (and the ones on registered entities); safe to call twice.
  void Dispose() override;

  void OnEntityCreated(const std::string& id, InteractableObject* entity);
  void CharaterCreated(const std::string& id, InteractableObject* entity);
  void VehicleCreated(const std::string& id, InteractableObject* entity);
  void InteractableObjectDestroyed(InteractableObject* entity);

  // The snapshot of the location: its catalogue ID and the saved props, characters, vehicles and
  // connections (IsAutosave false, SaveName empty: the caller sets those). With no current
  // location it is an empty record without a location ID. Drops entries whose entity is gone.
  LocationSaveData GetSaveLocationData();

  // The registries, in registration order (an entry's entity may read null once gone).
  const std::vector<Entry>& Entities() const { return _entities; }
  const std::vector<Entry>& Characters() const { return _characters; }
  const std::vector<Entry>& Vehicles() const { return _vehicles; }

 private:
  void Register(std::vector<Entry>& registry, const char* kind, const std::string& id, InteractableObject* entity);
  static void Forget(std::vector<Entry>& registry, InteractableObject* entity);
  // The snapshot's builders; `props` are the entities written as props, in the array's order.
  std::vector<InteractableObjectSaveData> GetInteractableObjectsSaveData(std::vector<InteractableObject*>& props) const;
  std::vector<CharacterSaveData> GetCharactersSaveData(const std::vector<InteractableObject*>& props) const;
  std::vector<bonebox::VehicleSaveData> GetVehiclesSaveData() const;
  std::vector<PhysicalConnectionSaveData> GetPhysicalConnectionsSaveData(const std::vector<InteractableObject*>& props) const;

  EntitiesFactory* _entitiesFactory;
  // Gives the current location of the snapshot.
  LocationsService* _locationsService;
  std::vector<Entry> _entities;
  std::vector<Entry> _characters;
  std::vector<Entry> _vehicles;
  engine::SubscriptionToken _entityCreated;
  engine::SubscriptionToken _charaterCreated;
  engine::SubscriptionToken _vehicleCreated;
};

}  // namespace bonebox
