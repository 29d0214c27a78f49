/*
 * Carries out developer commands by calling the services that own the data: ads cooldowns, tasks,
 * soft currency, item states, saves and the workshop mode. DropAllData chains most of the others
 * into a full reset, while the rest can be called singly and in any order. The two item operations
 * are mirror images, walking the same static data and saving each entity they change.
 */
#include "game/core/testing/TestingService.h"

#if !defined(BONEBOX_RELEASE)
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "engine/platform/Log.h"
#include "game/core/locations/LocationsService.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/workshop/IWorkshopService.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

// The first five services are required and are used without a null check. The three optional ones
// are unwrapped to plain pointers, and the methods that use them test for null.
TestingService::TestingService(IStaticDataService* staticDataService, IPersistanceDataService* persistanceDataService,
                               IEconomicService* economicService, IAdvertisingService* advertisingService,
                               IGameplayTasksService* gameplayTasksService,
                               engine::Optional<LocationsService> locationsService,
                               engine::Optional<IWorkshopService> workshopService,
                               engine::Optional<IFileManagementService> fileManagementService)
    : _staticDataService(staticDataService),
      _persistanceDataService(persistanceDataService),
      _economicService(economicService),
      _advertisingService(advertisingService),
      _gameplayTasksService(gameplayTasksService),
      _workshopService(workshopService.Get()),
      _locationsService(locationsService.Get()),
      _fileManagementService(fileManagementService.Get()) {}

// Entities and balances are reset through their services first and the stored data is cleared
// last, because ResetAllLockedItems itself saves each entity and would otherwise write records
// after the clearing.
void TestingService::DropAllData() {
  ResetInterCD();
  ResetAdsCD();
  ResetTasks();
  Get100000Money();
  // Brings the balance to zero whatever it was: 250 becomes 100250 with the step before, and then
  // -100250 is added.
  ResetMoney();
  ResetAllLockedItems();
  ClearLocationSaves();
  _persistanceDataService->ClearData();
}

void TestingService::ResetInterCD() { _advertisingService->DropInterCooldown(); }

void TestingService::ResetAdsCD() { _advertisingService->DropDisableAdsCooldown(); }

// Goes through every task in the static data, not just finished ones, and restores each by its ID.
void TestingService::ResetTasks() {
  for (GameplayTask* task : _staticDataService->GetAllGameplayTasks()) _gameplayTasksService->RestoreTask(task->TaskID);
}

void TestingService::Get100000Money() { _economicService->AddPlayerCurrency(PlayerCurrencyType::Soft, 100000); }

// The negated balance is added as an ordinary change, so a balance of 250 gets -250.
void TestingService::ResetMoney() {
  _economicService->AddPlayerCurrency(PlayerCurrencyType::Soft,
                                      -_economicService->GetCurrentCurrency(PlayerCurrencyType::Soft));
}

void TestingService::ResetAllLockedItems() {
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    ResourceEntity* thing = salable->GetSalableResourceEntity();
    // Hidden entities are skipped entirely: neither their status nor their sale state changes, and
    // nothing is saved for them.
    if (thing && thing->Status() == EntityStatus::Hidden) continue;
    // A salable without a resource entity has no status to lock, but its sale state is still reset
    // and saved.
    if (thing) thing->SetStatus(EntityStatus::Locked);
    salable->SetCurentState(0);
    _persistanceDataService->SaveSalableEntityStatus(*salable);
  }
}

// The counterpart of ResetAllLockedItems, with the same skipping of hidden entities.
void TestingService::OpenAllLockedItems() {
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    ResourceEntity* thing = salable->GetSalableResourceEntity();
    if (thing && thing->Status() == EntityStatus::Hidden) continue;
    if (thing) thing->SetStatus(EntityStatus::Unlocked);
    // The state is set to the full price, so an item priced 500 ends at 500, where the reset
    // leaves 0.
    salable->SetCurentState(salable->Price);
    _persistanceDataService->SaveSalableEntityStatus(*salable);
  }
}

void TestingService::ReloadLocation() {
  if (!_locationsService) {
    engine::log::Warning("[TESTING] No locations service: the location is not reloaded");
    return;
  }
  // Requests the location that is already current, with no second argument to pass on.
  _locationsService->LoadLocation(_locationsService->CurrentLocation(), nullptr);
}

void TestingService::ClearLocationSaves() {
  if (!_fileManagementService) {
    engine::log::Warning("[TESTING] No file service: the location saves are not deleted");
    return;
  }
  _fileManagementService->DeleteAllSaveFiles();
}

void TestingService::SetWorkshopTestMode(bool testMode) {
  if (!_workshopService) {
    engine::log::Warning("[TESTING] No workshop service: its test mode is not changed");
    return;
  }
  _workshopService->SetTestMode(testMode);
}

}  // namespace bonebox
#endif
