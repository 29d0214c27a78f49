/*
 * Runs an endless sequence that counts at the end of each full period, not at its beginning.
 */
#include "game/meta/tasks/GameplayTimeTaskCounter.h"

#include "engine/serialization/Registration.h"
#include "game/meta/tasks/IGameplayTasksService.h"

namespace bonebox {

void GameplayTimeTaskCounter::Start() {
  // Without the service no sequence starts, which lets Count use the pointer unchecked.
  if (_gameplayTasksService && !_counting) _counting = StartSequence(Count());
}

engine::Sequence GameplayTimeTaskCounter::Count() {
  for (;;) {
    co_await engine::WaitForSecondsRealtime(kPeriodSeconds);
    _gameplayTasksService->IncreaseGameplayTaskProgressByID(TaskID::TarvaneEnjoyer);
  }
}

ENGINE_REGISTER_COMPONENT(GameplayTimeTaskCounter, "bonebox.GameplayTimeTaskCounter")

}  // namespace bonebox
