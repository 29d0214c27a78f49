#include "game/sandbox/tools/SpawnerTool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/sandbox/tools/EntityPreview.h"
#include "game/sandbox/tools/SpawnPlacement.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void SpawnerTool::Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IAssetProvider> assetProvider,
                            engine::Optional<IAnalyticsService> analyticsService,
                            engine::Optional<IGameplayTasksService> gameplayTasksService) {
  _entitiesFactory = entitiesFactory;
  _assetProvider = assetProvider;
  _analyticsService = analyticsService;
  _gameplayTasksService = gameplayTasksService;
}

void SpawnerTool::Activate() {
  if (engine::Transform* marker = _viewRoot.Get()) marker->gameObject().SetActive(true);
  SandboxTool::Activate();
}

void SpawnerTool::Deactivate() {
  if (engine::Transform* marker = _viewRoot.Get()) marker->gameObject().SetActive(false);
  DestroyEntityView();
  SandboxTool::Deactivate();
}

engine::Task<void> SpawnerTool::SetSpawningResource(ResourceEntity* resourceEntity) {
  _resourceEntityForSpawn = resourceEntity;
  return InstantiateEntityView(resourceEntity);
}

engine::Material* SpawnerTool::PreviewMaterial() const {
  const ResourceEntity* record = _resourceEntityForSpawn;
  if (!record || record->Status() != EntityStatus::Unlocked) return _lockedMaterial.get();
  if (record->Type() == EntityType::Building) return _spawnBuildingMaterial.get();
  return _spawnMaterial.get();
}

engine::Task<void> SpawnerTool::InstantiateEntityView(ResourceEntity* loading) {
  if (!loading || loading->InteractableObjectReference().empty()) {
    DestroyEntityView();
    co_return;
  }
  if (!_assetProvider) {
    engine::log::Error("[SPAWNER] No asset provider; no preview for \"" + loading->ID() + "\"");
    co_return;
  }
  engine::Handle<SpawnerTool> self(this);
  engine::Template* source = co_await _assetProvider->Load<engine::Template>(loading->InteractableObjectReference());
  if (!self.Get()) co_return;  // the tool went with its scene during the load
  const InteractableObject* prototype = source ? source->root().GetComponent<InteractableObject>() : nullptr;
  if (!prototype) {
    engine::log::Warning("[SPAWNER] \"" + loading->InteractableObjectReference() + "\" is not an entity; the preview stays");
    co_return;
  }
  // The material follows the record chosen now, which may have changed during the load.
  BuildEntityView(*prototype, PreviewMaterial());
  if (!prototype->CollidersContainers().empty())
    if (const CollidersContainer* colliders = prototype->CollidersContainers().front().Get())
      _entityBounds = colliders->Bounds();
}

void SpawnerTool::BuildEntityView(const InteractableObject& prototype, engine::Material* material) {
  DestroyEntityView();
  _entityView = BuildEntityPreview(prototype, material, transform());
  ApplyRotateionToView();
}

void SpawnerTool::DestroyEntityView() {
  if (engine::GameObject* view = _entityView.Get()) engine::Engine::Current().Destroy(view);
  _entityView = nullptr;
}

void SpawnerTool::RotateEntityViewToLeft() {
  _spawnRotation.y += 90.0f;
  ApplyRotateionToView();
}

void SpawnerTool::RotateEntityViewToRight() {
  _spawnRotation.y -= 90.0f;
  ApplyRotateionToView();
}

void SpawnerTool::ApplyRotateionToView() {
  if (engine::GameObject* view = _entityView.Get()) view->transform().SetRotation(engine::EulerToQuaternion(_spawnRotation));
}

void SpawnerTool::LateUpdate() {
  if (IsActive() && _entityView.Get()) PlaceEntityView();
}

void SpawnerTool::PlaceEntityView() {
  ISandboxPlayer* player = Player();
  engine::Transform* eye = player ? player->CameraRoot() : nullptr;
  if (!eye) return;
  const engine::Vector3 camera = eye->position();
  const engine::Vector3 forward = eye->forward();
  const engine::Quaternion rotation = engine::EulerToQuaternion(_spawnRotation);
  const bool building = _resourceEntityForSpawn && _resourceEntityForSpawn->Type() == EntityType::Building;
  const engine::Vector3 halfExtents = building ? _entityBounds.extents * 0.5f : _entityBounds.extents;
  const int mask = building ? _buildingsLayerMask : _propsLayerMask;
  engine::RaycastHit hit;
  if (!engine::Physics::BoxCast(camera, halfExtents, forward, hit, rotation, kReach, mask,
                                engine::QueryTriggerInteraction::Ignore)) {
    // Nothing in reach: the far end of the view, not the camera (nor the world origin).
    hit = engine::RaycastHit{};
    hit.distance = kReach;
    hit.point = camera + forward * kReach;
  }
  _hit = hit;
  engine::Vector3 position = PreviewPosition(camera, forward, _entityBounds.center, hit.distance, building);
  if (building) position = SnapBuildingPosition(position, _resourceEntityForSpawn->PlacingOffset());
  _entityView.Get()->transform().SetPosition(position);
  if (engine::Transform* marker = _viewRoot.Get()) marker->SetPosition(hit.point);
}

engine::Task<InteractableObject*> SpawnerTool::SpawnOnPlace() {
  ResourceEntity* record = _resourceEntityForSpawn;
  engine::GameObject* view = _entityView.Get();
  if (!record || record->Status() != EntityStatus::Unlocked || !view) co_return nullptr;
  if (!_entitiesFactory) throw std::runtime_error("the sandbox has no entities factory");
  const engine::Vector3 position = view->transform().position();
  const engine::Quaternion rotation = view->transform().rotation();
  InteractableObject* entity = nullptr;
  if (auto* character = dynamic_cast<CharacterEntity*>(record)) {
    entity = co_await CreateCharacter(*character, position, rotation);
  } else if (record->Type() == EntityType::Vehicle || record->Type() == EntityType::Aircraft || record->IsVehicle()) {
    entity = co_await CreateVehicle(*record, position, rotation);
  } else {
    entity = co_await CreateInteractableObject(*record, position, rotation);
  }
  if (engine::AudioSource* sound = _spawnSource.Get()) sound->Play();
  co_return entity;
}

engine::Task<InteractableObject*> SpawnerTool::SpawnInHand() {
  ResourceEntity* record = _resourceEntityForSpawn;
  engine::GameObject* view = _entityView.Get();
  if (!record || record->Status() != EntityStatus::Unlocked || !view) co_return nullptr;
  if (!_entitiesFactory) throw std::runtime_error("the sandbox has no entities factory");
  engine::Handle<SpawnerTool> self(this);
  InteractableObject* entity =
      co_await CreateInteractableObject(*record, view->transform().position(), view->transform().rotation());
  if (!self.Get()) co_return entity;
  ISandboxPlayer* player = Player();
  IInteractable* holder = player ? player->LastInteractable() : nullptr;
  IGrabber* grabber = holder ? holder->GetInteractive<IGrabber>() : nullptr;
  IGrabbable* grabbable = entity ? entity->GetInteractive<IGrabbable>() : nullptr;
  if (grabber && grabbable) grabber->Grab(grabbable);
  if (engine::AudioSource* sound = _spawnSource.Get()) sound->Play();
  co_return entity;
}

void SpawnerTool::Announce(const ResourceEntity& record) {
  if (_analyticsService) _analyticsService->SendEntitySpawnedEvent(record.ResourceName());
}

engine::Task<InteractableObject*> SpawnerTool::CreateCharacter(ResourceEntity& record, engine::Vector3 position,
                                                               engine::Quaternion rotation) {
  InteractableObject* entity = co_await _entitiesFactory->CreateCharacter(record.ID(), position + SpawnJitter(), rotation, true);
  Announce(record);
  if (_gameplayTasksService && record.ID() == kZombieRecordID)
    _gameplayTasksService->IncreaseGameplayTaskProgressByID(TaskID::ZombieInvasion);
  co_return entity;
}

engine::Task<InteractableObject*> SpawnerTool::CreateInteractableObject(ResourceEntity& record, engine::Vector3 position,
                                                                        engine::Quaternion rotation) {
  InteractableObject* entity = co_await _entitiesFactory->CreateProp(record.ID(), position + SpawnJitter(), rotation, nullptr);
  Announce(record);
  if (_gameplayTasksService && record.ID() == kSokobanRecordID)
    _gameplayTasksService->IncreaseGameplayTaskProgressByID(TaskID::Sokoban);
  co_return entity;
}

engine::Task<InteractableObject*> SpawnerTool::CreateVehicle(ResourceEntity& record, engine::Vector3 position,
                                                             engine::Quaternion rotation) {
  InteractableObject* entity = co_await _entitiesFactory->CreateVehicle(record.ID(), position, rotation, "", nullptr);
  Announce(record);
  co_return entity;
}

ENGINE_REGISTER_COMPONENT(SpawnerTool, "bonebox.SpawnerTool")

}  // namespace bonebox
