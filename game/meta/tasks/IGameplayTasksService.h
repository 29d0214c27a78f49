#pragma once
// The single door through which the game advances, completes, rewards or resets a gameplay task,
// and through which the tasks window learns that one changed.
#include "engine/core/Event.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

class IGameplayTasksService {
 public:
  virtual ~IGameplayTasksService() = default;

  engine::Event<TaskID> TaskStateChanged;

  virtual void RewardTask(TaskID taskID) = 0;
  virtual void CompleteTaskProgressByID(TaskID taskID) = 0;
  virtual void RestoreTask(TaskID taskID) = 0;
  virtual void IncreaseGameplayTaskProgressByID(TaskID taskID) = 0;
  virtual bool HasAnyCompletedTasks() const = 0;
};

}  // namespace bonebox
