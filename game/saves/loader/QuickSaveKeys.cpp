/*
 * Polls two keys and saves or reloads the current location. Saving takes a snapshot from the
 * runtime data and gives it to the persistence service; loading finds the automatic save, leaves
 * it in LocationsService::LoadFromSave and asks for the same location again. Both return false
 * without a log line while a location is loading, and log a reason for their other refusals.
 * Construct has to come before the first key press.
 */
#include "game/saves/loader/QuickSaveKeys.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/SaveNames.h"
#include "game/saves/loader/LocationLoader.h"
#include "game/saves/registry/RuntimeLocationData.h"

namespace bonebox {

namespace {

void Refuse(const std::string& why) { engine::log::Warning("[QUICK SAVE] " + why); }

}  // namespace

void QuickSaveKeys::Construct(LocationsService* locationsService, IPersistanceDataService* persistanceDataService,
                              IFileManagementService* fileManagementService, RuntimeLocationData* runtimeLocationData) {
  _locationsService = locationsService;
  _persistanceDataService = persistanceDataService;
  _fileManagementService = fileManagementService;
  _runtimeLocationData = runtimeLocationData;
}

// The handle is empty if the object has no LocationLoader; QuickSave then has no restore to wait
// for and goes ahead.
void QuickSaveKeys::Awake() { _loader = gameObject().GetComponent<LocationLoader>(); }

void QuickSaveKeys::Update() {
  if (engine::Input::GetKeyDown(kQuickSaveKey)) QuickSave();
  else if (engine::Input::GetKeyDown(kQuickLoadKey)) QuickLoad();
}

bool QuickSaveKeys::QuickSave() {
  if (_locationsService->IsLoading()) return false;
  if (const LocationLoader* loader = _loader.Get(); loader && loader->IsRestorePending()) {
    Refuse("Not saved: the chosen save is not restored yet");
    return false;
  }
  LocationSaveData snapshot = _runtimeLocationData->GetSaveLocationData();
  // The location's ID comes from the snapshot itself, so this can be checked only once it is
  // taken.
  if (snapshot.LocationResourceID.empty()) {
    Refuse("Not saved: there is no current location");
    return false;
  }
  // The same mark as LocationLoader sets when focus is lost, so a later loss of focus replaces
  // what the key saved.
  snapshot.IsAutosave = true;
  _persistanceDataService->SaveLocationData(snapshot, false);
  engine::log::Info("[QUICK SAVE] Saved " + snapshot.LocationResourceID + ": " +
                    std::to_string(snapshot.InteractableObjectsSaveDatas.size()) + " props, " +
                    std::to_string(snapshot.CharacterSaveDatas.size()) + " characters, " +
                    std::to_string(snapshot.VehicleSaveData.size()) + " vehicles, " +
                    std::to_string(snapshot.PhysicalConnectionsSaveData.size()) + " connections");
  return true;
}

bool QuickSaveKeys::QuickLoad() {
  if (_locationsService->IsLoading()) return false;
  const LocationEntity* location = _locationsService->CurrentLocation();
  if (!location) {
    Refuse("Nothing loaded: there is no current location");
    return false;
  }
  for (const LocationSaveFile& save : _fileManagementService->GetLocationSaveFiles(location->ID())) {
    // The first file with the automatic name decides the outcome: if it cannot be read, the search
    // ends there.
    if (save.SaveName() != saves::kAutosaveName) continue;
    auto data = save.GetLocationSaveData();
    if (!data) {
      Refuse("Nothing loaded: " + data.error());
      return false;
    }
    // Only a hand-edited file names another location; choosing it would leave this location
    // waiting for a restore that never comes.
    if (data->LocationResourceID != location->ID()) {
      Refuse("Nothing loaded: the automatic save names the location \"" + data->LocationResourceID + "\"");
      return false;
    }
    // Must be set before the reload is asked for, because the new scene's LocationLoader looks at
    // it in Start. A new object is made, so a restore still holding the earlier save is not
    // disturbed.
    _locationsService->LoadFromSave = std::make_shared<LocationSaveData>(std::move(data).value());
    engine::log::Info("[QUICK SAVE] Loading the automatic save of " + location->ID());
    _locationsService->LoadSandboxLocationByID(location->ID());
    // True means the reload was asked for; the restore still waits for the ad.
    return true;
  }
  // Reached when the location has no save files as well as when none has the automatic name.
  Refuse("Nothing loaded: this location has no automatic save yet (F5 makes one)");
  return false;
}

ENGINE_REGISTER_COMPONENT(QuickSaveKeys, "bonebox.QuickSaveKeys")

}  // namespace bonebox
