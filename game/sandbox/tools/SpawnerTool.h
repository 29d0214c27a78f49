#pragma once
// The sandbox tool that places catalogue things. The spawn panel chooses a record; the tool
// builds a preview of the record's template (its meshes only, painted with one preview material)
// and, after every frame while active, casts a box of the entity's size along the view and puts
// the preview where the box stops (buildings snap to a one-unit grid). SpawnOnPlace has the
// entities factory create the record there as a character, a vehicle or a prop.
//
// SpawnInHand creates the record as a prop and hands it to the character the player left.
//
// A cast that hits nothing puts the preview at the far end of the view, never inside the camera,
// and the marker with it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace engine {
class AudioSource;
class Template;
}  // namespace engine

namespace bonebox {

class CharacterEntity;
class EntitiesFactory;
class IAnalyticsService;
class IAssetProvider;
class IGameplayTasksService;
class InteractableObject;
class ResourceEntity;

class SpawnerTool : public SandboxTool {
 public:
  static constexpr const char* kZombieRecordID = "c82e49e012df3f348820488655b59964";
  static constexpr const char* kSokobanRecordID = "31e626e6df166e24c9b9ea62b40649a5";

  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IAssetProvider> assetProvider,
                 engine::Optional<IAnalyticsService> analyticsService,
                 engine::Optional<IGameplayTasksService> gameplayTasksService);

  void Activate() override;
  void Deactivate() override;

  // Chooses the record and starts building its preview; the returned task ends with the build.
  engine::Task<void> SetSpawningResource(ResourceEntity* resourceEntity);
  // Creates the chosen record at the preview's pose; completes with the entity, or with none when
  // nothing was created (no record, a locked one, no preview).
  engine::Task<InteractableObject*> SpawnOnPlace();
  // Creates the chosen record as a prop at the preview's pose and puts it into the hands of the
  // entity the player left for the sandbox, when that one can grab and the prop can be grabbed.
  engine::Task<InteractableObject*> SpawnInHand();

  void RotateEntityViewToLeft();
  void RotateEntityViewToRight();
  void DestroyEntityView();

  engine::GameObject* EntityView() const { return _entityView.Get(); }
  const engine::Vector3& SpawnRotation() const { return _spawnRotation; }
  const engine::Bounds& EntityBounds() const { return _entityBounds; }
  ResourceEntity* SpawningResource() const { return _resourceEntityForSpawn; }

  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    SandboxTool::DeclareFields(f);
    f.Field("_viewRoot", &SpawnerTool::_viewRoot);
    f.Field("_propsLayerMask", &SpawnerTool::_propsLayerMask);
    f.Field("_buildingsLayerMask", &SpawnerTool::_buildingsLayerMask);
    f.Field("_spawnMaterial", &SpawnerTool::_spawnMaterial);
    f.Field("_spawnBuildingMaterial", &SpawnerTool::_spawnBuildingMaterial);
    f.Field("_lockedMaterial", &SpawnerTool::_lockedMaterial);
    f.Field("_spawnSource", &SpawnerTool::_spawnSource);
  }

 private:
  engine::Task<void> InstantiateEntityView(ResourceEntity* loading);
  void BuildEntityView(const InteractableObject& prototype, engine::Material* material);
  engine::Material* PreviewMaterial() const;
  void ApplyRotateionToView();
  void PlaceEntityView();

  engine::Task<InteractableObject*> CreateCharacter(ResourceEntity& record, engine::Vector3 position,
                                                    engine::Quaternion rotation);
  engine::Task<InteractableObject*> CreateInteractableObject(ResourceEntity& record, engine::Vector3 position,
                                                             engine::Quaternion rotation);
  engine::Task<InteractableObject*> CreateVehicle(ResourceEntity& record, engine::Vector3 position,
                                                  engine::Quaternion rotation);
  void Announce(const ResourceEntity& record);

  engine::Handle<engine::Transform> _viewRoot;
  int _propsLayerMask = -1;
  int _buildingsLayerMask = -1;
  engine::AssetRef<engine::Material> _spawnMaterial;
  engine::AssetRef<engine::Material> _spawnBuildingMaterial;
  engine::AssetRef<engine::Material> _lockedMaterial;
  engine::Handle<engine::AudioSource> _spawnSource;

  engine::RaycastHit _hit;
  engine::Vector3 _spawnRotation{0};
  ResourceEntity* _resourceEntityForSpawn = nullptr;
  engine::Handle<engine::GameObject> _entityView;
  engine::Bounds _entityBounds;

  EntitiesFactory* _entitiesFactory = nullptr;
  IAssetProvider* _assetProvider = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IGameplayTasksService* _gameplayTasksService = nullptr;
};

}  // namespace bonebox
