/*
 * Moves progress between the preferences and the shared catalogue records. Loading reads the
 * stored integers, with 0 for a missing key, and writes them into the records. Saving writes the
 * given values and flushes, and leaves the records alone except after a resource status save,
 * which reloads them. Location saves bypass the preferences and go to the save-file object, which
 * may be null; the static data service and the preferences must be present.
 */
#include "game/core/services/PersistanceDataService.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/ILocationSaveFiles.h"
#include "game/core/services/PreferenceKeys.h"

namespace bonebox {

PersistanceDataService::PersistanceDataService(IStaticDataService* staticDataService, engine::Preferences* preferences,
                                               engine::Optional<ILocationSaveFiles> locationSaveFiles)
    : _staticDataService(staticDataService), _preferences(preferences), _locationSaveFiles(locationSaveFiles.Get()) {}

void PersistanceDataService::LoadPersistanceDataToStaticData() {
  LoadPersistanceTasksData();
  LoadPersistanceSalableData();
}

void PersistanceDataService::LoadPersistanceTasksData() {
  for (GameplayTask* task : _staticDataService->GetAllGameplayTasks()) {
    task->CurrentValue = _preferences->GetInt(prefs::TaskValueKey(task->ID()), 0);
    // The state is stored as the enum's integer value, so renumbering GameplayTaskState would
    // change the meaning of progress already saved.
    task->GameplayTaskState = static_cast<GameplayTaskState>(_preferences->GetInt(prefs::TaskStateKey(task->ID()), 0));
  }
}

void PersistanceDataService::LoadPersistanceSalableData() {
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    salable->SetCurentState(_preferences->GetInt(salable->ID(), 0));
    ResourceEntity* thing = salable->GetSalableResourceEntity();
    // A hidden thing keeps its status and is not reported: the log lists what the player can see.
    if (!thing || thing->Status() == EntityStatus::Hidden) continue;
    // Derived from the step set above, so the step has to be loaded first; no separately stored
    // status is consulted.
    thing->SetStatus(salable->Purchased() ? EntityStatus::Unlocked : EntityStatus::Locked);
    engine::log::Info(salable->ID() + " salavble data loaded!");
  }
  engine::log::Info("All Persistance Salable Data Loaded!");
}

void PersistanceDataService::ClearLocationSaves() {
  if (!_locationSaveFiles) {
    engine::log::Warning("[PERSISTANCE] No save files are bound: no location save is deleted");
    return;
  }
  _locationSaveFiles->DeleteAllLocationSaves();
}

bool PersistanceDataService::SaveLocationData(const LocationSaveData& saveData, bool needScreenshot) {
  if (!_locationSaveFiles) {
    engine::log::Warning("[PERSISTANCE] No save files are bound: the location is not saved");
    return false;
  }
  return _locationSaveFiles->WriteLocationSave(saveData, needScreenshot);
}

const LocationSaveData* PersistanceDataService::GetLocationSavesData(const std::string&) const { return nullptr; }

// Touches the store only: the catalogue records keep their values, and a later save of one would
// write its old progress back.
void PersistanceDataService::ClearData() {
  _preferences->DeleteAll();
  _preferences->Save();
}

void PersistanceDataService::SaveResourceEntityStatus(const std::string& resourceID, EntityStatus entityStatus) {
  _preferences->SetInt(resourceID, static_cast<int>(entityStatus));
  _preferences->Save();
  // The reload replaces the tasks' and unlock records' values in memory with the stored ones, so
  // changes not yet saved are lost here.
  LoadPersistanceTasksData();
  LoadPersistanceSalableData();
}

void PersistanceDataService::SaveTaskStatus(const std::string& taskID, int value, GameplayTaskState gameplayTaskState) {
  _preferences->SetInt(prefs::TaskValueKey(taskID), value);
  _preferences->SetInt(prefs::TaskStateKey(taskID), static_cast<int>(gameplayTaskState));
  // One flush after both keys are set, so a task's value and state go out together.
  _preferences->Save();
}

void PersistanceDataService::SaveSalableEntityStatus(const SalableEntity& salableEntity) {
  _preferences->SetInt(salableEntity.ID(), salableEntity.CurentState());
  _preferences->Save();
}

void PersistanceDataService::SaveSelectedPlayerSkin(SkinID skinID) {
  _preferences->SetInt(ID_PLAYER_SELECTED_SKIN, static_cast<int>(skinID));
  _preferences->Save();
  // Raised last, so a listener that calls GetSelectedPlayerSkin already gets the new skin.
  PersistanceDataChanged.Raise();
}

SkinID PersistanceDataService::GetSelectedPlayerSkin() const {
  return static_cast<SkinID>(_preferences->GetInt(ID_PLAYER_SELECTED_SKIN, static_cast<int>(SkinID::Player)));
}

// A missing key reads as 0, so a new store and one emptied by ClearData both count as a first
// launch until SetNotFirstLaunch writes 1.
bool PersistanceDataService::IsItFirstLaunch() const { return _preferences->GetInt(ID_FIRST_LAUNCH, 0) == 0; }

void PersistanceDataService::SetNotFirstLaunch() {
  _preferences->SetInt(ID_FIRST_LAUNCH, 1);
  _preferences->Save();
}

void PersistanceDataService::SavePrefsState() {
  _preferences->Save();
  PersistanceDataChanged.Raise();
}

}  // namespace bonebox
