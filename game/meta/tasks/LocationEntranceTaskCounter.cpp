/*
 * Passes one step of the configured task to the tasks service on each enable, or does nothing
 * without a service.
 */
#include "game/meta/tasks/LocationEntranceTaskCounter.h"

#include "engine/serialization/Registration.h"
#include "game/meta/tasks/IGameplayTasksService.h"

namespace bonebox {

void LocationEntranceTaskCounter::OnEnable() {
  if (_gameplayTasksService) _gameplayTasksService->IncreaseGameplayTaskProgressByID(_gameplayTask);
}

ENGINE_REGISTER_COMPONENT(LocationEntranceTaskCounter, "bonebox.LocationEntranceTaskCounter")

}  // namespace bonebox
