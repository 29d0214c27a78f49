#pragma once
// The developer actions, combining other services; it holds no state of its own. Compiled only
// into developer builds, and bound only when the composition root's developer switch is on.
//
// The location saves are the file service's: the progress service keeps no save operations, so
// the saves are deleted through the file service directly. The locations, file and workshop
// services may be missing from a composition; the operations that need one then log and do
// nothing.
#if !defined(BONEBOX_RELEASE)
#include "engine/di/Dependencies.h"
#include "game/core/services/ITestingService.h"

namespace bonebox {

class IStaticDataService;
class IPersistanceDataService;
class IEconomicService;
class IAdvertisingService;
class IGameplayTasksService;
class IFileManagementService;
class IWorkshopService;
class LocationsService;

class TestingService final : public ITestingService {
 public:
  using InjectConstructor =
      engine::Deps<IStaticDataService*, IPersistanceDataService*, IEconomicService*, IAdvertisingService*,
                   IGameplayTasksService*, engine::Optional<LocationsService>, engine::Optional<IWorkshopService>,
                   engine::Optional<IFileManagementService>>;
  TestingService(IStaticDataService* staticDataService, IPersistanceDataService* persistanceDataService,
                 IEconomicService* economicService, IAdvertisingService* advertisingService,
                 IGameplayTasksService* gameplayTasksService, engine::Optional<LocationsService> locationsService,
                 engine::Optional<IWorkshopService> workshopService,
                 engine::Optional<IFileManagementService> fileManagementService);

  void DropAllData() override;
  void ResetInterCD() override;
  void ResetAdsCD() override;
  void ResetTasks() override;
  void Get100000Money() override;
  void ResetMoney() override;
  void ResetAllLockedItems() override;
  void ReloadLocation() override;
  void ClearLocationSaves() override;
  void OpenAllLockedItems() override;
  void ResetPlayerSkin() override {}
  void SetWorkshopTestMode(bool testMode) override;

 private:
  IStaticDataService* _staticDataService;
  IPersistanceDataService* _persistanceDataService;
  IEconomicService* _economicService;
  IAdvertisingService* _advertisingService;
  IGameplayTasksService* _gameplayTasksService;
  IWorkshopService* _workshopService;
  LocationsService* _locationsService;
  IFileManagementService* _fileManagementService;
};

}  // namespace bonebox
#endif
