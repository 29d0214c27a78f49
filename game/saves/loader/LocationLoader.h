#pragma once
// The component of a location scene that rebuilds the save chosen for it
// (`LocationsService::LoadFromSave`) once the player has watched a rewarded ad, and that writes
// the location's automatic save when the application loses focus.
//
// The restore makes the saved props one after another with their bodies switched off (no gravity,
// no collisions, at rest), then the characters, the vehicles and the welds and ropes between the
// props, and only then switches the props' bodies back on, so nothing falls or collides while the
// location is half built. A record that refers to nothing the game knows (an unknown catalogue ID
// or connection kind, a position outside the restored props or their bodies) is skipped with a log
// line, and the restore goes on: the bodies are always switched back on. Switching back on gives
// each body the gravity and collision detection its template had (a grabbed prop keeps its
// collisions off while it is held).
//
// While the chosen save has not been restored (the ad is on screen, it failed, or the restore is
// running) no automatic save is written: it would replace the location's automatic save, which may
// be the very save being restored, with the unrestored location.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/physics/Rigidbody.h"
#include "game/saves/LocationSaveData.h"

namespace bonebox {

class EntitiesFactory;
class LocationsService;
class IStaticDataService;
class IPersistanceDataService;
class RuntimeLocationData;
class IAdvertisingService;
class IAnalyticsService;
class IUIService;
class InteractableObject;

class LocationLoader : public engine::Component {
 public:
  void Construct(EntitiesFactory* entitiesFactory, LocationsService* locationsService,
                 IStaticDataService* staticDataService, IPersistanceDataService* persistanceDataService,
                 RuntimeLocationData* runtimeLocationData, IAdvertisingService* advertisingService,
                 IAnalyticsService* analyticsService, IUIService* uiService);

  // Entering the location: a chosen save asks for the rewarded ad; otherwise a ready interstitial shows.
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

  // The reward: runs the restore up to its first wait and reports the reward at once.
  void StartRestore();
  // No ad, or not watched to the end: nothing is restored and the save stays chosen.
  void FailRestore();
  engine::Task<void> RestoreLocationFromSaveData();

  // Whether a save was chosen for this location and is not restored yet; no automatic save then.
  bool IsRestorePending() const;
  // The props made by the restore; position i holds the prop of record i (none for a skipped record).
  const std::vector<engine::Handle<InteractableObject>>& RestoredInteractableObjects() const {
    return _restoredInteractableObjects;
  }

  void DisableCollisions(InteractableObject& entity);
  void EnableCollisions(InteractableObject& entity);
  static bool NeedEnableCollision(const InteractableObject& entity);

 private:
  // A body switched off by the restore, with what its template gave it.
  struct SwitchedOffBody {
    engine::Handle<engine::Rigidbody> body;
    bool useGravity;
    bool detectCollisions;
  };

  engine::Task<InteractableObject*> RestoreInteractableObjectFromSavedData(InteractableObjectSaveData record);
  engine::Task<void> RestoreCharactersFromSavedData(CharacterSaveData record);
  engine::Task<void> RestoreVehiclesFromSavedData(VehicleSaveData record);
  // Whether the record named two restored bodies and a known kind (the connection may still
  // refuse them and say why).
  bool RestorePhysicalConnectionsFromSavedData(const PhysicalConnectionSaveData& record);
  // The restored prop at `position`, or none (logged with `what`) when there is none there.
  InteractableObject* RestoredAt(int32_t position, const char* what) const;
  void WriteAutosave();

  EntitiesFactory* _entitiesFactory = nullptr;
  LocationsService* _locationsService = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  RuntimeLocationData* _runtimeLocationData = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IUIService* _uiService = nullptr;
  std::vector<engine::Handle<InteractableObject>> _restoredInteractableObjects;
  std::vector<SwitchedOffBody> _switchedOffBodies;
  bool _restored = false;
};

}  // namespace bonebox
