#include "game/sandbox2d/Spawner2DTool.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/tools/EntityPreview.h"
#include "game/sandbox/tools/SpawnPlacement.h"
#include "game/sandbox2d/Sandbox2DPlane.h"
#include "game/sandbox2d/Sandbox2DRigidbodyFixer.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void Spawner2DTool::Construct(engine::Optional<EntitiesFactory> entitiesFactory,
                              engine::Optional<IAssetProvider> assetProvider,
                              engine::Optional<IAnalyticsService> analyticsService,
                              engine::Optional<InputService> inputService) {
  _entitiesFactory = entitiesFactory;
  _assetProvider = assetProvider;
  _analyticsService = analyticsService;
  _inputService = inputService;
}

void Spawner2DTool::OnEnable() {
  IPlayerInputData* input = _inputService ? _inputService->InputPlayerData() : nullptr;
  if (!input || _touchPress) return;
  _touchPress = &input->TouchPress();
  _pressed = _touchPress->started.Subscribe([this](const engine::InputAction::CallbackContext&) {
    _pressedWhileArmed = IsActive() && !PointerOverUI();
  });
  _released = _touchPress->canceled.Subscribe([this](const engine::InputAction::CallbackContext&) {
    // A press begun on the UI is no placement: the tap that picked the record (the UI may hear it
    // frames before this action does), a tab, the catalogue's close button. Its lift would land
    // on the UI and disarm the pick.
    const bool placement = _pressedWhileArmed;
    _pressedWhileArmed = false;
    if (IsActive() && placement) TrySpawn();
  });
}

void Spawner2DTool::OnDisable() {
  if (_touchPress) {
    _touchPress->started.Unsubscribe(_pressed);
    _touchPress->canceled.Unsubscribe(_released);
  }
  _touchPress = nullptr;
}

void Spawner2DTool::Activate() {
  if (engine::Transform* marker = _viewRoot.Get()) marker->gameObject().SetActive(true);
  SandboxTool::Activate();
}

void Spawner2DTool::Deactivate() {
  _resourceEntityForSpawn = nullptr;
  if (engine::Transform* marker = _viewRoot.Get()) marker->gameObject().SetActive(false);
  DestroyEntityView();
  SandboxTool::Deactivate();
}

engine::Task<void> Spawner2DTool::SetSpawningResource(ResourceEntity* record) {
  _resourceEntityForSpawn = record;
  return InstantiateEntityView(record);
}

engine::Material* Spawner2DTool::PreviewMaterial() const {
  const ResourceEntity* record = _resourceEntityForSpawn;
  if (!record || record->Status() != EntityStatus::Unlocked) return _lockedMaterial.get();
  if (record->Type() == EntityType::Building) return _spawnBuildingMaterial.get();
  return _spawnMaterial.get();
}

engine::Task<void> Spawner2DTool::InstantiateEntityView(ResourceEntity* record) {
  if (!record || record->InteractableObjectReference().empty()) {
    DestroyEntityView();
    co_return;
  }
  if (!_assetProvider) {
    engine::log::Error("[SPAWNER 2D] No asset provider; no preview for \"" + record->ID() + "\"");
    co_return;
  }
  engine::Handle<Spawner2DTool> self(this);
  engine::Template* source = co_await _assetProvider->Load<engine::Template>(record->InteractableObjectReference());
  if (!self.Get()) co_return;  // the tool went with its scene during the load
  const InteractableObject* prototype = source ? source->root().GetComponent<InteractableObject>() : nullptr;
  if (!prototype) {
    engine::log::Warning("[SPAWNER 2D] \"" + record->InteractableObjectReference() + "\" is not an entity; the preview stays");
    co_return;
  }
  DestroyEntityView();
  _entityView = BuildEntityPreview(*prototype, PreviewMaterial(), transform());
  ApplyRotateionToView();
  if (!prototype->CollidersContainers().empty())
    if (const CollidersContainer* colliders = prototype->CollidersContainers().front().Get())
      _entityBounds = colliders->Bounds();
}

void Spawner2DTool::DestroyEntityView() {
  if (engine::GameObject* view = _entityView.Get()) engine::Engine::Current().Destroy(view);
  _entityView = nullptr;
}

void Spawner2DTool::RotateEntityViewToRight() {
  _spawnRotation.y += 90.0f;
  ApplyRotateionToView();
}

void Spawner2DTool::RotateEntityViewToLeft() {
  _spawnRotation.y -= 90.0f;
  ApplyRotateionToView();
}

void Spawner2DTool::ApplyRotateionToView() {
  if (const ResourceEntity* record = _resourceEntityForSpawn) {
    // Characters face the camera; long things lie across the view, so they read side on.
    switch (record->Type()) {
      case EntityType::Character:
        _spawnRotation = engine::Vector3(0, -180, 0);
        break;
      case EntityType::Vehicle:
      case EntityType::Aircraft:
      case EntityType::Firearm:
      case EntityType::MeleeWeapon:
        _spawnRotation = engine::Vector3(0, 90, 0);
        break;
      default:
        break;
    }
  }
  if (engine::GameObject* view = _entityView.Get()) view->transform().SetRotation(engine::EulerToQuaternion(_spawnRotation));
}

void Spawner2DTool::LateUpdate() {
  if (IsActive()) ProcessPlacing();
}

void Spawner2DTool::ProcessPlacing() {
  engine::GameObject* view = _entityView.Get();
  if (!view || !_inputService) return;
  const std::optional<engine::Ray> ray = _inputService->GetCurrentTouchRay3D();
  if (!ray) return;
  const bool building = _resourceEntityForSpawn && _resourceEntityForSpawn->Type() == EntityType::Building;
  const engine::Vector3 halfExtents = building ? _entityBounds.extents * 0.5f : _entityBounds.extents;
  const int mask = building ? _buildingsLayerMask : _propsLayerMask;
  const engine::Vector3 direction = ray->direction();
  engine::RaycastHit hit;
  if (!engine::Physics::BoxCast(ray->origin(), halfExtents, direction, hit, engine::EulerToQuaternion(_spawnRotation),
                                kReach, mask, engine::QueryTriggerInteraction::Ignore)) {
    // Nothing under the finger: the far end of the ray, as the 3D spawner does, never the
    // world origin. The preview still follows the finger, since the plane fixes its depth.
    hit = engine::RaycastHit{};
    hit.distance = kReach;
    hit.point = ray->origin() + direction * kReach;
  }
  _placingHit = hit;
  engine::Vector3 position = PreviewPosition(ray->origin(), direction, _entityBounds.center, hit.distance, building);
  if (building) position = SnapBuildingPosition(position, _resourceEntityForSpawn->PlacingOffset());
  position.z = kSandbox2DPlaneZ;
  view->transform().SetPosition(position);
  if (engine::Transform* marker = _viewRoot.Get()) marker->SetPosition(hit.point);
}

bool Spawner2DTool::PointerOverUI() const {
  IPlayerInputData* input = _inputService ? _inputService->InputPlayerData() : nullptr;
  return input && engine::EventSystem::Current().IsPointerOverElement(input->TouchPosition());
}

engine::Task<InteractableObject*> Spawner2DTool::TrySpawn() {
  engine::GameObject* view = _entityView.Get();
  // Before the first preview there is no place to spawn at: the pick stays armed.
  if (!view || _spawning) co_return nullptr;
  if (PointerOverUI()) {
    Deactivate();
    co_return nullptr;
  }
  ResourceEntity* record = _resourceEntityForSpawn;
  if (!record || record->Status() != EntityStatus::Unlocked) {
    Deactivate();
    co_return nullptr;
  }
  if (!_entitiesFactory) {
    engine::log::Error("[SPAWNER 2D] This scene has no entities factory: \"" + record->ID() + "\" is not created");
    Deactivate();
    co_return nullptr;
  }
  const engine::Vector3 position = view->transform().position() + SpawnJitter();
  const engine::Quaternion rotation = view->transform().rotation();
  const bool character = dynamic_cast<CharacterEntity*>(record) != nullptr;
  engine::Handle<Spawner2DTool> self(this);
  _spawning = true;
  InteractableObject* entity = nullptr;
  try {
    entity = character ? co_await _entitiesFactory->CreateCharacter(record->ID(), position, rotation, true)
                       : co_await _entitiesFactory->CreateProp(record->ID(), position, rotation, nullptr);
  } catch (const std::exception& e) {
    engine::log::Error("[SPAWNER 2D] \"" + record->ID() + "\" could not be created: " + e.what());
  }
  if (!self.Get()) co_return entity;
  _spawning = false;
  if (entity) {
    if (_analyticsService) _analyticsService->SendEntitySpawnedEvent(record->ResourceName());
    if (!character) {
      TrySetInHand(entity);
      HoldOnPlane(entity);
    }
  }
  Deactivate();
  co_return entity;
}

void Spawner2DTool::TrySetInHand(InteractableObject* entity) {
  IGrabbable* grabbable = entity->GetInteractive<IGrabbable>();
  engine::Collider* under = _placingHit.collider;
  if (!grabbable || !under) return;
  InteractableObject* target = under->GetComponentInParent<InteractableObject>();
  if (!target || !target->HasInteractive<RagdollCharacterController>()) return;
  if (IGrabber* grabber = target->GetInteractive<IGrabber>()) grabber->Grab(grabbable);
}

void Spawner2DTool::HoldOnPlane(InteractableObject* entity) {
  engine::Transform* root = entity->Root();
  engine::Rigidbody* body = root ? root->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body) return;
  body->gameObject().AddComponent<Sandbox2DRigidbodyFixer>()->Init(body);
}

ENGINE_REGISTER_COMPONENT(Spawner2DTool, "bonebox.Spawner2DTool")

}  // namespace bonebox
