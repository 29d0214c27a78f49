#include "game/sandbox2d/Spawner2DTool.h"

#include <exception>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/InteractableObject.h"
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
  SetAssetProvider(assetProvider);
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

void Spawner2DTool::Deactivate() {
  _resourceEntityForSpawn = nullptr;
  PreviewSpawnerTool::Deactivate();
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
  PreviewSpawnerTool::ApplyRotateionToView();
}

void Spawner2DTool::LateUpdate() {
  if (IsActive()) ProcessPlacing();
}

void Spawner2DTool::ProcessPlacing() {
  engine::GameObject* view = _entityView.Get();
  if (!view || !_inputService) return;
  const std::optional<engine::Ray> ray = _inputService->GetCurrentTouchRay3D();
  if (!ray) return;
  // With the flat view's orthographic camera the ray starts under the finger, so a preview whose
  // cast hits nothing still follows the finger: the plane fixes its depth.
  engine::Vector3 position = CastPreview(ray->origin(), ray->direction());
  position.z = kSandbox2DPlaneZ;
  view->transform().SetPosition(position);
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
  // A tap, or a click whose mouse move comes in the same frame, lifts before the preview has
  // followed it: the place is taken under the finger now, not where the preview was drawn last.
  ProcessPlacing();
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
  engine::Collider* under = PlacingHit().collider;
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
