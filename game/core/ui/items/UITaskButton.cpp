#include "game/core/ui/items/UITaskButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UITaskButton::Init(GameplayTask* gameplayTask) {
  _gameplayTask = gameplayTask;
  if (!gameplayTask) return;
  const GameplayTaskState state = gameplayTask->GameplayTaskState;
  items::SetShown(_inProgress, state == GameplayTaskState::InProgress);
  items::SetShown(_completed, state == GameplayTaskState::Completed);
  items::SetShown(_rewarded, state == GameplayTaskState::Rewarded);
  items::SetShown(_rewardedBack, state == GameplayTaskState::Rewarded);
  items::SetTexts(_taskNameFields, items::UpperCase(gameplayTask->TaskName));

  // A task without a goal shows no progress rather than a division by zero.
  const float fraction = gameplayTask->MaxValue > 0
                             ? static_cast<float>(gameplayTask->CurrentValue) / static_cast<float>(gameplayTask->MaxValue)
                             : 0.0f;
  engine::Slider* first = _taskProgressSlider.Get();
  if (first) first->SetValue(fraction);
  // The second bar takes what the first one holds once it has limited the value to its range.
  if (engine::Slider* second = _taskProgressSlider2.Get()) second->SetValue(first ? first->value() : fraction);
}

ENGINE_REGISTER_COMPONENT(UITaskButton, "bonebox.UITaskButton")

}  // namespace bonebox
