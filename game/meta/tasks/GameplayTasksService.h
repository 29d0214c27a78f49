#pragma once
// Task progress lives in the catalogue's task records and is stored at every change. Every
// operation finds the first record with the given TaskID; an ID without a record changes nothing.
//
// A task completes when its count reaches the maximum (at or above it, so that a stored count
// above a lowered maximum still completes); a maximum of 0 or less never completes by counting.
#include "engine/di/Dependencies.h"
#include "game/meta/tasks/IGameplayTasksService.h"

namespace bonebox {

class GameplayTask;
class IAnalyticsService;
class IPersistanceDataService;
class IStaticDataService;

class GameplayTasksService final : public IGameplayTasksService {
 public:
  using InjectConstructor = engine::Deps<IPersistanceDataService*, IStaticDataService*, IAnalyticsService*>;
  GameplayTasksService(IPersistanceDataService* persistanceDataService, IStaticDataService* staticDataService,
                       IAnalyticsService* analyticsService);

  void RewardTask(TaskID taskID) override;
  void CompleteTaskProgressByID(TaskID taskID) override;
  void RestoreTask(TaskID taskID) override;
  void IncreaseGameplayTaskProgressByID(TaskID taskID) override;
  bool HasAnyCompletedTasks() const override;

 private:
  GameplayTask* Find(TaskID taskID) const;
  void Store(const GameplayTask& task, int value);

  IPersistanceDataService* _persistanceDataService;
  IStaticDataService* _staticDataService;
  IAnalyticsService* _analyticsService;
};

}  // namespace bonebox
