#pragma once
// The developer actions, combining other services; it holds no state of its own. Compiled only
// into developer builds, and bound only when the composition root's developer switch is on.
//
// The location reload, the save deletion and the workshop's test mode join with the locations,
// file and workshop services.
#if !defined(BONEBOX_RELEASE)
#include "engine/di/Dependencies.h"
#include "game/core/services/ITestingService.h"

namespace bonebox {

class IStaticDataService;
class IPersistanceDataService;
class IEconomicService;
class IAdvertisingService;
class IGameplayTasksService;

class TestingService final : public ITestingService {
 public:
  using InjectConstructor = engine::Deps<IStaticDataService*, IPersistanceDataService*, IEconomicService*,
                                         IAdvertisingService*, IGameplayTasksService*>;
  TestingService(IStaticDataService* staticDataService, IPersistanceDataService* persistanceDataService,
                 IEconomicService* economicService, IAdvertisingService* advertisingService,
                 IGameplayTasksService* gameplayTasksService);

  void DropAllData() override;
  void ResetInterCD() override;
  void ResetAdsCD() override;
  void ResetTasks() override;
  void Get100000Money() override;
  void ResetMoney() override;
  void ResetAllLockedItems() override;
  void OpenAllLockedItems() override;
  void ResetPlayerSkin() override {}

 private:
  IStaticDataService* _staticDataService;
  IPersistanceDataService* _persistanceDataService;
  IEconomicService* _economicService;
  IAdvertisingService* _advertisingService;
  IGameplayTasksService* _gameplayTasksService;
};

}  // namespace bonebox
#endif
