#pragma once
// Places catalogue things in the flat sandbox. The 2D window's pick hands a record to the tool
// and arms it; the tool builds a ghost of the record's template (the same preview as the 3D
// spawner's) and, after every frame while armed, keeps it under the finger on the play plane.
// Lifting the finger away from the UI creates the record there once through the entities
// factory and disarms: one pick, one placement or none. A prop whose root carries a body gets a
// Sandbox2DRigidbodyFixer that holds it on the plane; a prop dropped onto a character lands in
// its hands.
//
// Only the lift of a press begun on the scene places: a press begun on the UI (the tap that
// picked the record, a tab, the catalogue's close button) leaves the pick armed, so a pick made
// just before the catalogue closes is still there.
//
// A release before the preview exists (the template still loading, or one that failed) has no
// place to spawn at: it is ignored and the tool stays armed. A lift over the UI of a press begun
// on the scene, or a release for a record that is not unlocked, disarms without spawning.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "engine/input/InputAction.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace bonebox {

class EntitiesFactory;
class IAnalyticsService;
class IAssetProvider;
class InputService;
class InteractableObject;
class ResourceEntity;

class Spawner2DTool : public SandboxTool {
 public:
  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IAssetProvider> assetProvider,
                 engine::Optional<IAnalyticsService> analyticsService, engine::Optional<InputService> inputService);

  void Activate() override;
  void Deactivate() override;

  // Remembers the record and starts building its preview; the task ends with that build.
  engine::Task<void> SetSpawningResource(ResourceEntity* record);
  void RotateEntityViewToRight();
  void RotateEntityViewToLeft();

  // What a release of the finger does while armed; completes with the created entity or none.
  engine::Task<InteractableObject*> TrySpawn();

  ResourceEntity* SpawningResource() const { return _resourceEntityForSpawn; }
  engine::GameObject* EntityView() const { return _entityView.Get(); }
  const engine::Vector3& SpawnRotation() const { return _spawnRotation; }
  const engine::RaycastHit& PlacingHit() const { return _placingHit; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    SandboxTool::DeclareFields(f);
    f.Field("_viewRoot", &Spawner2DTool::_viewRoot);
    f.Field("_propsLayerMask", &Spawner2DTool::_propsLayerMask);
    f.Field("_buildingsLayerMask", &Spawner2DTool::_buildingsLayerMask);
    f.Field("_spawnMaterial", &Spawner2DTool::_spawnMaterial);
    f.Field("_spawnBuildingMaterial", &Spawner2DTool::_spawnBuildingMaterial);
    f.Field("_lockedMaterial", &Spawner2DTool::_lockedMaterial);
  }

 private:
  engine::Task<void> InstantiateEntityView(ResourceEntity* record);
  engine::Material* PreviewMaterial() const;
  void ApplyRotateionToView();
  void ProcessPlacing();
  void DestroyEntityView();
  bool PointerOverUI() const;
  void TrySetInHand(InteractableObject* entity);
  static void HoldOnPlane(InteractableObject* entity);

  engine::Handle<engine::Transform> _viewRoot;
  int _propsLayerMask = -1;
  int _buildingsLayerMask = -1;
  engine::AssetRef<engine::Material> _spawnMaterial;
  engine::AssetRef<engine::Material> _spawnBuildingMaterial;
  engine::AssetRef<engine::Material> _lockedMaterial;

  engine::RaycastHit _placingHit;
  engine::Vector3 _spawnRotation{0};
  ResourceEntity* _resourceEntityForSpawn = nullptr;
  engine::Handle<engine::GameObject> _entityView;
  engine::Bounds _entityBounds;
  // A spawn under way: the release that started it must not be answered twice.
  bool _spawning = false;

  EntitiesFactory* _entitiesFactory = nullptr;
  IAssetProvider* _assetProvider = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  InputService* _inputService = nullptr;
  engine::InputAction* _touchPress = nullptr;
  engine::SubscriptionToken _pressed;
  engine::SubscriptionToken _released;
  bool _pressedWhileArmed = false;
};

}  // namespace bonebox
