#pragma once
// What the 3D and the flat spawner share: the picked catalogue record, the ghost preview of its
// template painted in the material its state calls for, the preview's turn, and the box cast of
// the entity's size that finds where the preview stands (buildings on the one-unit grid). Each
// spawner says where it casts from (the view, the finger) and what a placement creates.
//
// Positive yaw turns a thing clockwise seen from above (y up, left-handed): TurnEntityView with
// kQuarterTurn turns the preview a quarter to the right.
//
// A cast that hits nothing stops at the far end of the ray, never at the caster nor the origin.
//
// The 3D spawner casts past the character the player left for the sandbox (the view starts behind
// it) and then checks the box where it stopped: a thing that would stand inside that character or
// any other body is blocked, painted in `_blockedMaterial` and not spawned.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace bonebox {

class IAssetProvider;
class InteractableObject;
class ResourceEntity;

class PreviewSpawnerTool : public SandboxTool {
 public:
  static constexpr float kQuarterTurn = 90.0f;
  // How much smaller than the thing the blocking check's box is on each side.
  static constexpr float kPlacementClearance = 0.05f;

  // Shows the placement marker.
  void Activate() override;
  // Hides the marker and removes the preview.
  void Deactivate() override;

  // Remembers the record and starts building its preview; the task ends with that build.
  engine::Task<void> SetSpawningResource(ResourceEntity* record);
  void DestroyEntityView();

  ResourceEntity* SpawningResource() const { return _resourceEntityForSpawn; }
  engine::GameObject* EntityView() const { return _entityView.Get(); }
  const engine::Vector3& SpawnRotation() const { return _spawnRotation; }
  const engine::Bounds& EntityBounds() const { return _entityBounds; }
  const engine::RaycastHit& PlacingHit() const { return _placingHit; }
  // The box at the preview's place overlaps a body; the preview shows the blocked material.
  bool PlacementBlocked() const { return _placementBlocked; }

  template <class L>
  static void DeclareFields(L& f) {
    SandboxTool::DeclareFields(f);
    f.Field("_viewRoot", &PreviewSpawnerTool::_viewRoot);
    f.Field("_propsLayerMask", &PreviewSpawnerTool::_propsLayerMask);
    f.Field("_buildingsLayerMask", &PreviewSpawnerTool::_buildingsLayerMask);
    f.Field("_spawnMaterial", &PreviewSpawnerTool::_spawnMaterial);
    f.Field("_spawnBuildingMaterial", &PreviewSpawnerTool::_spawnBuildingMaterial);
    f.Field("_lockedMaterial", &PreviewSpawnerTool::_lockedMaterial);
    f.Field("_blockedMaterial", &PreviewSpawnerTool::_blockedMaterial);
  }

 protected:
  // The spawner's name in its log lines ("SPAWNER").
  virtual const char* LogTag() const = 0;
  // Turns the preview's yaw by `degrees` (see the header) and applies the rotation.
  void TurnEntityView(float degrees);
  // Gives the preview the rotation of `_spawnRotation`; with no preview the angles wait for the next.
  virtual void ApplyRotateionToView();
  // Box-casts the preview's bounds from `origin` along `direction` (leaving out every collider at
  // or under `skipped`), keeps the hit in `_placingHit`, moves the marker to it and returns where
  // the preview stands.
  engine::Vector3 CastPreview(const engine::Vector3& origin, const engine::Vector3& direction,
                              const engine::Transform* skipped = nullptr);
  // When the box where the latest cast stopped meets `body` (the world box of the character the
  // cast looked past), carries it on along the view's level direction until it is clear, settles
  // it on what lies below (leaving out `skipped`) and returns the preview's new position;
  // otherwise returns `position`. Buildings stay where their grid put them.
  engine::Vector3 CarryPastBody(const engine::Bounds& body, const engine::Vector3& direction,
                                const engine::Transform& skipped, const engine::Vector3& position);
  // Checks the box where the latest cast stopped against every body of the cast's layers and
  // repaints the preview when that changes whether it is blocked. Buildings are never blocked:
  // they snap into the grid on purpose.
  void UpdatePlacementBlocked();
  bool PlacingBuilding() const;
  void SetAssetProvider(IAssetProvider* assetProvider) { _assetProvider = assetProvider; }

  ResourceEntity* _resourceEntityForSpawn = nullptr;
  engine::Vector3 _spawnRotation{0};
  engine::Handle<engine::GameObject> _entityView;

 private:
  engine::Task<void> InstantiateEntityView(ResourceEntity* record);
  engine::Material* PreviewMaterial() const;
  void PaintEntityView(engine::Material* material);
  engine::Vector3 CastHalfExtents() const;
  int CastLayerMask() const;

  engine::Handle<engine::Transform> _viewRoot;
  int _propsLayerMask = -1;
  int _buildingsLayerMask = -1;
  engine::AssetRef<engine::Material> _spawnMaterial;
  engine::AssetRef<engine::Material> _spawnBuildingMaterial;
  engine::AssetRef<engine::Material> _lockedMaterial;
  engine::AssetRef<engine::Material> _blockedMaterial;

  engine::RaycastHit _placingHit;
  engine::Bounds _entityBounds;
  engine::Vector3 _castCentre{0};  // the centre of the cast box where it stopped
  bool _placementBlocked = false;
  IAssetProvider* _assetProvider = nullptr;
};

}  // namespace bonebox
