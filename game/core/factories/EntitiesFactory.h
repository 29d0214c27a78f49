#pragma once
// Makes every catalogue thing placed in a location (the player's character, NPCs, props,
// vehicles): looks the record up by ID, loads its template through the asset provider,
// instantiates it through the container (so every component is injected), sets it up from the
// record and announces it, so that the location's registry records it for saving.
//
// Every creation completes with the new entity or faults with why it could not be made. A
// failure after the template was instantiated destroys what the request built (the entity and an
// item already put in its hand), so nothing half-built stays in the scene.
//
// Character and vehicle set-up goes through the roles their entities offer (grabber, driver,
// vehicle, target, mind controller, capability switches, behaviour-graph owner); a template that
// does not offer a role simply skips that step.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/math/Types.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace engine {
class DiContainer;
class GameObject;
class Transform;
}  // namespace engine

namespace bonebox {

class IAssetProvider;
class IStaticDataService;
class InteractableObject;
class ResourceEntity;

class EntitiesFactory {
 public:
  static constexpr const char* kPlayerRecordID = "cbe6c795a084ade439357a6be23376e2";

  engine::Event<const std::string&, InteractableObject*> EntityCreated;
  engine::Event<const std::string&, InteractableObject*> CharaterCreated;
  engine::Event<const std::string&, InteractableObject*> VehicleCreated;

  EntitiesFactory(engine::DiContainer& diContainer, IAssetProvider& assetProvider, IStaticDataService& staticDataService);

  engine::Task<InteractableObject*> CreatePlayer(engine::Vector3 position, engine::Quaternion rotation, SkinID skinNumber);
  engine::Task<InteractableObject*> CreateCharacter(std::string id, engine::Vector3 position, engine::Quaternion rotation,
                                                    bool spawnDefaultGrabObject);
  engine::Task<InteractableObject*> CreateProp(std::string id, engine::Vector3 position, engine::Quaternion rotation,
                                               engine::Transform* parent);
  engine::Task<InteractableObject*> CreateVehicle(std::string id, engine::Vector3 position, engine::Quaternion rotation,
                                                  std::string driverID, engine::Transform* parent);

 private:
  // The common first steps: record, template, instance, entity component.
  engine::Task<InteractableObject*> Instantiate(const std::string& id, engine::Vector3 position,
                                                engine::Quaternion rotation, engine::Transform* parent);
  ResourceEntity& Record(const std::string& id) const;

  engine::DiContainer& _diContainer;
  IAssetProvider& _assetProvider;
  IStaticDataService& _staticDataService;
};

}  // namespace bonebox
