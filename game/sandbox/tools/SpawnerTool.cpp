/*
 * Drives the preview from the player's view each late update and turns it into a real entity on
 * request. A frame casts from the camera, moves the result past the character the player left,
 * poses the ghost and then refreshes the blocked state. Spawning reads the ghost's pose, so what
 * is created matches the last placed frame. Both spawn calls go through the Create methods, which
 * await the factory and then report to analytics and, for two particular records, to the gameplay
 * tasks.
 */
#include "game/sandbox/tools/SpawnerTool.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/sandbox/tools/SpawnPlacement.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void SpawnerTool::Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IAssetProvider> assetProvider,
                            engine::Optional<IAnalyticsService> analyticsService,
                            engine::Optional<IGameplayTasksService> gameplayTasksService) {
  // Each of these may be absent. Without analytics or tasks the reports are skipped, while
  // spawning without a factory throws.
  _entitiesFactory = entitiesFactory;
  SetAssetProvider(assetProvider);
  _analyticsService = analyticsService;
  _gameplayTasksService = gameplayTasksService;
}

void SpawnerTool::LateUpdate() {
  // PlaceEntityView uses the preview without a check of its own, so this test has to come first.
  if (IsActive() && _entityView.Get()) PlaceEntityView();
}

void SpawnerTool::PlaceEntityView() {
  ISandboxPlayer* player = Player();
  engine::Transform* eye = player ? player->CameraRoot() : nullptr;
  // Without a player or a camera the ghost stays where it was, along with its last blocked state.
  if (!eye) return;
  // The sandbox view starts behind the character the player left: the cast looks past it, a
  // thing that would land on it is carried on to its far side, and the blocking check keeps
  // anything from standing inside it or another body.
  IInteractable* character = player->LastInteractable();
  const engine::Transform* skipped = character ? character->Root() : nullptr;
  // The character is skipped here because the view starts behind it: otherwise the box would stop
  // at its back. As the cast cannot see it, its bounds are compared separately below.
  engine::Vector3 position = CastPreview(eye->position(), eye->forward(), skipped);
  if (skipped)
    if (const std::optional<engine::Bounds> body = SolidBoundsOf(*skipped))
      position = CarryPastBody(*body, eye->forward(), *skipped, position);
  _entityView.Get()->transform().SetPosition(position);
  // Comes last because it tests the cast centre, which both CastPreview and CarryPastBody write.
  UpdatePlacementBlocked();
}

std::optional<engine::Bounds> SpawnerTool::SolidBoundsOf(const engine::Transform& root) {
  // The list is gathered once per character: the walk down its hierarchy is the costly part, and
  // a limb torn off later only leaves a dead handle behind.
  if (_bodyRoot.Get() != &root) {
    // The cast is needed only to store the handle; the root is compared for identity and never
    // changed through it.
    _bodyRoot = const_cast<engine::Transform*>(&root);
    _bodyColliders.clear();
    for (engine::Collider* collider : root.gameObject().GetComponentsInChildren<engine::Collider>(true))
      if (!collider->isTrigger()) _bodyColliders.emplace_back(collider);
  }
  std::optional<engine::Bounds> bounds;
  for (const auto& handle : _bodyColliders) {
    const engine::Collider* collider = handle.Get();
    // Enabled and active states can change after the list was gathered, so they are read on each
    // call.
    if (!collider || !collider->enabled() || !collider->gameObject().activeInHierarchy()) continue;
    // The first collider supplies the starting box. Growing a default box instead would pull the
    // world origin into the result.
    if (bounds) bounds->Encapsulate(collider->bounds());
    else bounds = collider->bounds();
  }
  return bounds;
}

engine::Task<InteractableObject*> SpawnerTool::SpawnOnPlace() {
  ResourceEntity* record = _resourceEntityForSpawn;
  engine::GameObject* view = _entityView.Get();
  // These cases end quietly, whereas a blocked place is logged.
  if (!record || record->Status() != EntityStatus::Unlocked || !view) co_return nullptr;
  if (PlacementBlocked()) {
    engine::log::Warning(std::string("[") + LogTag() + "] \"" + record->ResourceName() +
                         "\" would stand inside a character or a body; nothing was spawned");
    co_return nullptr;
  }
  if (!_entitiesFactory) throw std::runtime_error("the sandbox has no entities factory");
  // The pose is copied before any await, as the ghost goes on following the view while the factory
  // works.
  const engine::Vector3 position = view->transform().position();
  const engine::Quaternion rotation = view->transform().rotation();
  InteractableObject* entity = nullptr;
  // The record's class is tested before its type, so a CharacterEntity takes the character path
  // whatever Type returns.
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
  // The tool can be destroyed while the factory works, and this handle is how the code after the
  // await finds out.
  engine::Handle<SpawnerTool> self(this);
  InteractableObject* entity =
      co_await CreateInteractableObject(*record, view->transform().position(), view->transform().rotation());
  // The entity exists by now even though the tool does not, so it is still handed to the caller,
  // without the grab or the sound.
  if (!self.Get()) co_return entity;
  // Looked up after the await, so the prop goes to whichever character is the last one at that
  // moment.
  ISandboxPlayer* player = Player();
  IInteractable* holder = player ? player->LastInteractable() : nullptr;
  IGrabber* grabber = holder ? holder->GetInteractive<IGrabber>() : nullptr;
  IGrabbable* grabbable = entity ? entity->GetInteractive<IGrabbable>() : nullptr;
  // If either side lacks its interface, the prop simply stays where it was created.
  if (grabber && grabbable) grabber->Grab(grabbable);
  if (engine::AudioSource* sound = _spawnSource.Get()) sound->Play();
  co_return entity;
}

void SpawnerTool::Announce(const ResourceEntity& record) {
  if (_analyticsService) _analyticsService->SendEntitySpawnedEvent(record.ResourceName());
}

// Position and rotation are taken by value so that the coroutine owns them across its await. The
// record is a reference and must outlive the task.
engine::Task<InteractableObject*> SpawnerTool::CreateCharacter(ResourceEntity& record, engine::Vector3 position,
                                                               engine::Quaternion rotation) {
  InteractableObject* entity = co_await _entitiesFactory->CreateCharacter(record.ID(), position + SpawnJitter(), rotation, true);
  Announce(record);
  // Counted only on this path: the same record created through SpawnInHand goes through
  // CreateInteractableObject and adds no progress.
  if (_gameplayTasksService && record.ID() == kZombieRecordID)
    _gameplayTasksService->IncreaseGameplayTaskProgressByID(TaskID::ZombieInvasion);
  co_return entity;
}

engine::Task<InteractableObject*> SpawnerTool::CreateInteractableObject(ResourceEntity& record, engine::Vector3 position,
                                                                        engine::Quaternion rotation) {
  InteractableObject* entity = co_await _entitiesFactory->CreateProp(record.ID(), position + SpawnJitter(), rotation, nullptr);
  Announce(record);
  // Both SpawnOnPlace and SpawnInHand can reach this, so either way of creating the record as a
  // prop adds progress.
  if (_gameplayTasksService && record.ID() == kSokobanRecordID)
    _gameplayTasksService->IncreaseGameplayTaskProgressByID(TaskID::Sokoban);
  co_return entity;
}

engine::Task<InteractableObject*> SpawnerTool::CreateVehicle(ResourceEntity& record, engine::Vector3 position,
                                                             engine::Quaternion rotation) {
  // Vehicles get the exact pose of the preview, with no jitter added.
  InteractableObject* entity = co_await _entitiesFactory->CreateVehicle(record.ID(), position, rotation, "", nullptr);
  Announce(record);
  co_return entity;
}

ENGINE_REGISTER_COMPONENT(SpawnerTool, "bonebox.SpawnerTool")

}  // namespace bonebox
