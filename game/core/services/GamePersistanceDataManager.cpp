/*
 * Resets the progress held in the catalogue records, then empties the preferences and rewrites the
 * setting defaults. DropAllDataAsFirstLaunch drives the two private passes and needs all four
 * services from Construct. The records are reached by pointer and changed in place, so other
 * holders of the same records see the reset at once.
 */
#include "game/core/services/GamePersistanceDataManager.h"

#include <array>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/services/IPersistanceDataService.h"

namespace bonebox {

void GamePersistanceDataManager::Construct(IStaticDataService* staticDataService,
                                           IPersistanceDataService* persistanceDataService,
                                           IEconomicService* economicService, GameSettingsService* gameSettingsService) {
  _staticDataService = staticDataService;
  _persistanceDataService = persistanceDataService;
  _economicService = economicService;
  _gameSettingsService = gameSettingsService;
}

void GamePersistanceDataManager::DropAllDataAsFirstLaunch() {
  // Checked before the first change, so a missing service leaves the progress untouched rather
  // than half reset.
  if (!_staticDataService || !_persistanceDataService || !_economicService || !_gameSettingsService) {
    engine::log::Error("[PERSISTANCE] Cannot reset progress: the services were not injected");
    return;
  }
  ResetProgressInMemory();
  // Grants the negated balance to reach zero: a service holding 250 would be granted -250.
  _economicService->AddPlayerCurrency(PlayerCurrencyType::Soft,
                                      -_economicService->GetCurrentCurrency(PlayerCurrencyType::Soft));
  ResetMissions();
  _persistanceDataService->ClearData();  // deletes every preference and flushes
  // Has to follow the deletion, which would otherwise remove the defaults just written.
  _gameSettingsService->WriteDefaults();
  engine::log::Info("[PERSISTANCE] Progress reset to a first launch");
}

void GamePersistanceDataManager::ResetProgressInMemory() {
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    // The step must be 0 before Purchased() is asked below, or the status would reflect the old
    // progress.
    salable->SetCurentState(0);
    ResourceEntity* thing = salable->GetSalableResourceEntity();
    // Derived as a fresh load would: a price of 0 is bought from the start; hidden stays hidden.
    if (thing && thing->Status() != EntityStatus::Hidden)
      thing->SetStatus(salable->Purchased() ? EntityStatus::Unlocked : EntityStatus::Locked);
  }
  for (GameplayTask* task : _staticDataService->GetAllGameplayTasks()) {
    task->CurrentValue = 0;
    task->GameplayTaskState = GameplayTaskState::InProgress;
  }
}

// Per category, in asset-name order: the first unlocked, the last in development, the rest locked.
void GamePersistanceDataManager::ResetMissions() {
  constexpr std::array<MissionCategory, 4> kOrder{MissionCategory::Locomotion, MissionCategory::Guns,
                                                  MissionCategory::Aircrafts, MissionCategory::Vehicles};
  const std::vector<LocationEntity*> missions = _staticDataService->GetAllLocationsDataByType(LocationType::Mission);
  for (MissionCategory category : kOrder) {
    std::vector<MissionLocationEntity*> list;
    for (LocationEntity* location : missions) {
      // The cast gives null for a location that is not a mission entity, and that location is left
      // as it is.
      auto* mission = dynamic_cast<MissionLocationEntity*>(location);
      if (mission && mission->MissionCategory == category) list.push_back(mission);
    }
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      LocationState state = LocationState::Locked;
      // The first test wins, so a category's only mission is unlocked, not in development. Four
      // missions become Unlocked, Locked, Locked, InDevelopment. An empty category never enters
      // the loop, so count - 1 is not evaluated for it.
      if (i == 0) state = LocationState::Unlocked;
      else if (i == count - 1) state = LocationState::InDevelopment;
      list[i]->SetState(state);
      list[i]->Completed = false;
    }
  }
}

ENGINE_REGISTER_COMPONENT(GamePersistanceDataManager, "bonebox.GamePersistanceDataManager")

}  // namespace bonebox
