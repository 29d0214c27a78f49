#include "game/sandbox/tools/PreviewSpawnerTool.h"

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/tools/EntityPreview.h"
#include "game/sandbox/tools/SpawnPlacement.h"

namespace bonebox {

void PreviewSpawnerTool::Activate() {
  if (engine::Transform* marker = _viewRoot.Get()) marker->gameObject().SetActive(true);
  SandboxTool::Activate();
}

void PreviewSpawnerTool::Deactivate() {
  if (engine::Transform* marker = _viewRoot.Get()) marker->gameObject().SetActive(false);
  DestroyEntityView();
  SandboxTool::Deactivate();
}

engine::Task<void> PreviewSpawnerTool::SetSpawningResource(ResourceEntity* record) {
  _resourceEntityForSpawn = record;
  return InstantiateEntityView(record);
}

engine::Material* PreviewSpawnerTool::PreviewMaterial() const {
  const ResourceEntity* record = _resourceEntityForSpawn;
  if (!record || record->Status() != EntityStatus::Unlocked) return _lockedMaterial.get();
  if (record->Type() == EntityType::Building) return _spawnBuildingMaterial.get();
  return _spawnMaterial.get();
}

engine::Task<void> PreviewSpawnerTool::InstantiateEntityView(ResourceEntity* record) {
  if (!record || record->InteractableObjectReference().empty()) {
    DestroyEntityView();
    co_return;
  }
  const std::string tag = std::string("[") + LogTag() + "] ";
  if (!_assetProvider) {
    engine::log::Error(tag + "No asset provider; no preview for \"" + record->ID() + "\"");
    co_return;
  }
  engine::Handle<PreviewSpawnerTool> self(this);
  engine::Template* source = co_await _assetProvider->Load<engine::Template>(record->InteractableObjectReference());
  if (!self.Get()) co_return;  // the tool went with its scene during the load
  const InteractableObject* prototype = source ? source->root().GetComponent<InteractableObject>() : nullptr;
  if (!prototype) {
    engine::log::Warning(tag + "\"" + record->InteractableObjectReference() + "\" is not an entity; the preview stays");
    co_return;
  }
  // The material follows the record chosen now, which may have changed during the load.
  DestroyEntityView();
  _entityView = BuildEntityPreview(*prototype, PreviewMaterial(), transform());
  ApplyRotateionToView();
  if (!prototype->CollidersContainers().empty())
    if (const CollidersContainer* colliders = prototype->CollidersContainers().front().Get())
      _entityBounds = colliders->Bounds();
}

void PreviewSpawnerTool::DestroyEntityView() {
  if (engine::GameObject* view = _entityView.Get()) engine::Engine::Current().Destroy(view);
  _entityView = nullptr;
}

void PreviewSpawnerTool::TurnEntityView(float degrees) {
  _spawnRotation.y += degrees;
  ApplyRotateionToView();
}

void PreviewSpawnerTool::ApplyRotateionToView() {
  if (engine::GameObject* view = _entityView.Get()) view->transform().SetRotation(engine::EulerToQuaternion(_spawnRotation));
}

bool PreviewSpawnerTool::PlacingBuilding() const {
  return _resourceEntityForSpawn && _resourceEntityForSpawn->Type() == EntityType::Building;
}

engine::Vector3 PreviewSpawnerTool::CastPreview(const engine::Vector3& origin, const engine::Vector3& direction) {
  const bool building = PlacingBuilding();
  const engine::Vector3 halfExtents = building ? _entityBounds.extents * 0.5f : _entityBounds.extents;
  const int mask = building ? _buildingsLayerMask : _propsLayerMask;
  engine::RaycastHit hit;
  if (!engine::Physics::BoxCast(origin, halfExtents, direction, hit, engine::EulerToQuaternion(_spawnRotation), kReach,
                                mask, engine::QueryTriggerInteraction::Ignore)) {
    hit = engine::RaycastHit{};
    hit.distance = kReach;
    hit.point = origin + direction * kReach;
  }
  _placingHit = hit;
  if (engine::Transform* marker = _viewRoot.Get()) marker->SetPosition(hit.point);
  const engine::Vector3 position = PreviewPosition(origin, direction, _entityBounds.center, hit.distance, building);
  return building ? SnapBuildingPosition(position, _resourceEntityForSpawn->PlacingOffset()) : position;
}

}  // namespace bonebox
