#pragma once
// Places catalogue things in the flat sandbox. The 2D window's pick hands a record to the tool
// and arms it; the tool builds a ghost of the record's template and casts it like the 3D spawner
// (PreviewSpawnerTool) and, after every frame while armed, keeps it under the finger on the play
// plane.
// Lifting the finger away from the UI creates the record under it once through the entities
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
//
// RotateEntityViewToRight adds a quarter turn of yaw, turning the preview to the right seen from
// above (the 3D spawner's RotateEntityViewToLeft does the same; its panel's buttons are wired
// crosswise). Characters, vehicles, aircraft and weapons keep their fixed flat-view turn.
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/input/InputAction.h"
#include "game/sandbox/tools/PreviewSpawnerTool.h"

namespace bonebox {

class EntitiesFactory;
class IAnalyticsService;
class InputService;

class Spawner2DTool : public PreviewSpawnerTool {
 public:
  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IAssetProvider> assetProvider,
                 engine::Optional<IAnalyticsService> analyticsService, engine::Optional<InputService> inputService);

  // Also forgets the record: the next pick arms the tool again.
  void Deactivate() override;

  void RotateEntityViewToRight() { TurnEntityView(kQuarterTurn); }
  void RotateEntityViewToLeft() { TurnEntityView(-kQuarterTurn); }

  // What a release of the finger does while armed; completes with the created entity or none.
  engine::Task<InteractableObject*> TrySpawn();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    PreviewSpawnerTool::DeclareFields(f);
  }

 protected:
  const char* LogTag() const override { return "SPAWNER 2D"; }
  // The record's type may fix the turn before it is applied (see the header).
  void ApplyRotateionToView() override;

 private:
  void ProcessPlacing();
  bool PointerOverUI() const;
  void TrySetInHand(InteractableObject* entity);
  static void HoldOnPlane(InteractableObject* entity);

  // A spawn under way: the release that started it must not be answered twice.
  bool _spawning = false;

  EntitiesFactory* _entitiesFactory = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  InputService* _inputService = nullptr;
  engine::InputAction* _touchPress = nullptr;
  engine::SubscriptionToken _pressed;
  engine::SubscriptionToken _released;
  bool _pressedWhileArmed = false;
};

}  // namespace bonebox
