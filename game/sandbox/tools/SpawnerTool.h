#pragma once
// The sandbox tool that places catalogue things. The spawn panel chooses a record; the tool
// builds a preview of the record's template (PreviewSpawnerTool, shared with the flat spawner)
// and, after every frame while active, casts a box of the entity's size along the view and puts
// the preview where the box stops (buildings snap to a one-unit grid). SpawnOnPlace has the
// entities factory create the record there as a character, a vehicle or a prop.
//
// SpawnInHand creates the record as a prop and hands it to the character the player left.
//
// The cast leaves out the character the player left; where the box stops inside it or another
// body, the preview turns to the blocked material and SpawnOnPlace creates nothing. SpawnInHand
// is not blocked: the thing goes into that character's hands anyway.
//
// A cast that hits nothing puts the preview at the far end of the view, never inside the camera,
// and the marker with it.
//
// RotateEntityViewToLeft adds a quarter turn of yaw, which turns the preview to the right seen
// from above; the spawn panel's rotate-right button calls it, and its rotate-left button calls
// RotateEntityViewToRight.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "game/sandbox/tools/PreviewSpawnerTool.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace bonebox {

class EntitiesFactory;
class IAnalyticsService;
class IGameplayTasksService;

class SpawnerTool : public PreviewSpawnerTool {
 public:
  static constexpr const char* kZombieRecordID = "c82e49e012df3f348820488655b59964";
  static constexpr const char* kSokobanRecordID = "31e626e6df166e24c9b9ea62b40649a5";

  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IAssetProvider> assetProvider,
                 engine::Optional<IAnalyticsService> analyticsService,
                 engine::Optional<IGameplayTasksService> gameplayTasksService);

  // Creates the chosen record at the preview's pose; completes with the entity, or with none when
  // nothing was created (no record, a locked one, no preview, a blocked place).
  engine::Task<InteractableObject*> SpawnOnPlace();
  // Creates the chosen record as a prop at the preview's pose and puts it into the hands of the
  // entity the player left for the sandbox, when that one can grab and the prop can be grabbed.
  engine::Task<InteractableObject*> SpawnInHand();

  void RotateEntityViewToLeft() { TurnEntityView(kQuarterTurn); }
  void RotateEntityViewToRight() { TurnEntityView(-kQuarterTurn); }

  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    PreviewSpawnerTool::DeclareFields(f);
    f.Field("_spawnSource", &SpawnerTool::_spawnSource);
  }

 protected:
  const char* LogTag() const override { return "SPAWNER"; }

 private:
  void PlaceEntityView();
  // The world box around the enabled solid colliders at or under `root`; none when it has none.
  std::optional<engine::Bounds> SolidBoundsOf(const engine::Transform& root);

  engine::Task<InteractableObject*> CreateCharacter(ResourceEntity& record, engine::Vector3 position,
                                                    engine::Quaternion rotation);
  engine::Task<InteractableObject*> CreateInteractableObject(ResourceEntity& record, engine::Vector3 position,
                                                             engine::Quaternion rotation);
  engine::Task<InteractableObject*> CreateVehicle(ResourceEntity& record, engine::Vector3 position,
                                                  engine::Quaternion rotation);
  void Announce(const ResourceEntity& record);

  engine::Handle<engine::AudioSource> _spawnSource;
  engine::Handle<engine::Transform> _bodyRoot;
  std::vector<engine::Handle<engine::Collider>> _bodyColliders;

  EntitiesFactory* _entitiesFactory = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IGameplayTasksService* _gameplayTasksService = nullptr;
};

}  // namespace bonebox
