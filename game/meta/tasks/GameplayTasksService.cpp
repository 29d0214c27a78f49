/*
 * Moves catalogue tasks from InProgress through Completed to Rewarded, or back to the start. Each
 * change alters the record, stores it and then raises TaskStateChanged, so listeners find the new
 * state already in place. Counting and completing act on tasks in progress only, while rewarding
 * and restoring accept any state.
 */
#include "game/meta/tasks/GameplayTasksService.h"

#include "engine/platform/Log.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

GameplayTasksService::GameplayTasksService(IPersistanceDataService* persistanceDataService,
                                           IStaticDataService* staticDataService, IAnalyticsService* analyticsService)
    : _persistanceDataService(persistanceDataService),
      _staticDataService(staticDataService),
      _analyticsService(analyticsService) {}

GameplayTask* GameplayTasksService::Find(TaskID taskID) const {
  for (GameplayTask* task : _staticDataService->GetAllGameplayTasks())
    if (task->TaskID == taskID) return task;
  return nullptr;
}

// The count is passed separately because RewardTask stores the maximum whatever count the record
// holds.
void GameplayTasksService::Store(const GameplayTask& task, int value) {
  _persistanceDataService->SaveTaskStatus(task.ID(), value, task.GameplayTaskState);
}

void GameplayTasksService::IncreaseGameplayTaskProgressByID(TaskID taskID) {
  GameplayTask* task = Find(taskID);
  if (!task || task->GameplayTaskState != GameplayTaskState::InProgress) return;
  task->CurrentValue += 1;
  // With a maximum of 5, a count of 4 becomes 5 and goes to completion, which stores and raises by
  // itself; returning afterwards avoids a second store and event.
  if (task->MaxValue > 0 && task->CurrentValue >= task->MaxValue) {
    CompleteTaskProgressByID(taskID);
    return;
  }
  Store(*task, task->CurrentValue);
  TaskStateChanged.Raise(taskID);
}

void GameplayTasksService::CompleteTaskProgressByID(TaskID taskID) {
  GameplayTask* task = Find(taskID);
  if (!task || task->GameplayTaskState != GameplayTaskState::InProgress) return;
  task->GameplayTaskState = GameplayTaskState::Completed;
  // Completing directly fills the count too: 2 of 5 becomes 5 of 5.
  task->CurrentValue = task->MaxValue;
  Store(*task, task->MaxValue);
  engine::log::Info("COMPLETE TASK " + task->ID());
  _analyticsService->SendTaskCompleteEvent(taskID);
  TaskStateChanged.Raise(taskID);
}

void GameplayTasksService::RewardTask(TaskID taskID) {
  GameplayTask* task = Find(taskID);
  if (!task) return;
  task->GameplayTaskState = GameplayTaskState::Rewarded;
  Store(*task, task->MaxValue);  // the count in memory stays as it was
  TaskStateChanged.Raise(taskID);
}

void GameplayTasksService::RestoreTask(TaskID taskID) {
  GameplayTask* task = Find(taskID);
  if (!task) return;
  task->GameplayTaskState = GameplayTaskState::InProgress;
  task->CurrentValue = 0;
  Store(*task, 0);
  TaskStateChanged.Raise(taskID);
}

bool GameplayTasksService::HasAnyCompletedTasks() const {
  for (const GameplayTask* task : _staticDataService->GetAllGameplayTasks())
    if (task->GameplayTaskState == GameplayTaskState::Completed) return true;
  return false;
}

}  // namespace bonebox
