/*
 * Fills the stage's container and implements the task fake over the catalogue. The catalogue is
 * loaded before the bindings are made. Task states live in the catalogue's own records and not in
 * the fake, so a state changed through one is seen through the other.
 */
#include "tests/game/meta/MetaWindowsFixture.h"

#include "game/core/catalogue/GameplayTask.h"

namespace bonebox::metawindows {

bool FakeTasks::HasAnyCompletedTasks() const {
  for (GameplayTask* task : _catalogue.GetAllGameplayTasks())
    if (task->GameplayTaskState == GameplayTaskState::Completed) return true;
  return false;
}

GameplayTask* FakeTasks::Find(TaskID taskID) const {
  for (GameplayTask* task : _catalogue.GetAllGameplayTasks())
    if (task->TaskID == taskID) return task;
  return nullptr;
}

void FakeTasks::SetState(TaskID taskID, GameplayTaskState state) {
  // An unknown id changes no record, yet the event is still raised for it.
  if (GameplayTask* task = Find(taskID)) task->GameplayTaskState = state;
  TaskStateChanged.Raise(taskID);
}

MetaWindowsStage::MetaWindowsStage() : testing::WindowDriving(2, 3) {
  _catalogue.Load();
  _container.Bind<IUIService>().FromInstance(&_ui);
  _container.Bind<UIFactory>().FromInstance(&_factory);
  _container.Bind<IStaticDataService>().FromInstance(static_cast<IStaticDataService*>(&_catalogue));
  _container.Bind<IAdvertisingService>().FromInstance(&_ads);
  _container.Bind<IAnalyticsService>().FromInstance(&_analytics);
  _container.Bind<IEconomicService>().FromInstance(&_economy);
  _container.Bind<IGameplayTasksService>().FromInstance(&_tasks);
  _container.Bind<IPersistanceDataService>().FromInstance(&_persistance);
}

}  // namespace bonebox::metawindows
