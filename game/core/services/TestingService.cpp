/*
 * Carries out developer shortcuts by calling the advertising, economy, task, catalogue and
 * persistence services. DropAllData chains the single resets, while ResetAllLockedItems and
 * OpenAllLockedItems walk the same catalogue list and write opposite results. All of it is
 * compiled out when BONEBOX_RELEASE is defined.
 */
#include "game/core/services/TestingService.h"

#if !defined(BONEBOX_RELEASE)
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

TestingService::TestingService(IStaticDataService* staticDataService, IPersistanceDataService* persistanceDataService,
                               IEconomicService* economicService, IAdvertisingService* advertisingService,
                               IGameplayTasksService* gameplayTasksService)
    : _staticDataService(staticDataService),
      _persistanceDataService(persistanceDataService),
      _economicService(economicService),
      _advertisingService(advertisingService),
      _gameplayTasksService(gameplayTasksService) {}

// ClearData comes last because ResetAllLockedItems saves a record for each item it resets;
// clearing earlier would leave those records behind.
void TestingService::DropAllData() {
  ResetInterCD();
  ResetAdsCD();
  ResetTasks();
  Get100000Money();
  ResetMoney();
  ResetAllLockedItems();
  _persistanceDataService->ClearData();
}

void TestingService::ResetInterCD() { _advertisingService->DropInterCooldown(); }

void TestingService::ResetAdsCD() { _advertisingService->DropDisableAdsCooldown(); }

void TestingService::ResetTasks() {
  for (GameplayTask* task : _staticDataService->GetAllGameplayTasks()) _gameplayTasksService->RestoreTask(task->TaskID);
}

void TestingService::Get100000Money() { _economicService->AddPlayerCurrency(PlayerCurrencyType::Soft, 100000); }

// Adds the current balance negated: with 100250 held, it adds -100250.
void TestingService::ResetMoney() {
  _economicService->AddPlayerCurrency(PlayerCurrencyType::Soft,
                                      -_economicService->GetCurrentCurrency(PlayerCurrencyType::Soft));
}

// Hidden things are skipped whole, with no change of status or steps and no save. An entity
// without a thing still has its steps set and saved.
void TestingService::ResetAllLockedItems() {
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    ResourceEntity* thing = salable->GetSalableResourceEntity();
    if (thing && thing->Status() == EntityStatus::Hidden) continue;
    if (thing) thing->SetStatus(EntityStatus::Locked);
    salable->SetCurentState(0);
    _persistanceDataService->SaveSalableEntityStatus(*salable);
  }
}

void TestingService::OpenAllLockedItems() {
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    ResourceEntity* thing = salable->GetSalableResourceEntity();
    if (thing && thing->Status() == EntityStatus::Hidden) continue;
    if (thing) thing->SetStatus(EntityStatus::Unlocked);
    // The state counts paid steps, so a Price of 5 stores 5, fully paid, where the reset stores 0.
    salable->SetCurentState(salable->Price);
    _persistanceDataService->SaveSalableEntityStatus(*salable);
  }
}

}  // namespace bonebox
#endif
