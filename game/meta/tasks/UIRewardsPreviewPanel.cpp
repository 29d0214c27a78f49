/*
 * Draws one task in Init and, while shown, turns a click on the take-reward button into a call to
 * the tasks service. Init fills the widgets and Show binds the button, so the click acts on the
 * task of the latest Init. After a reward the widgets change only when Init runs again.
 */
#include "game/meta/tasks/UIRewardsPreviewPanel.h"

#include <string>

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UIRewardsPreviewPanel::Construct(IUIService*, IGameplayTasksService* gameplayTasksService,
                                      IAnalyticsService* analyticsService) {
  _gameplayTasksService = gameplayTasksService;
  _analyticsService = analyticsService;
}

void UIRewardsPreviewPanel::Init(GameplayTask* gameplayTask) {
  // Stored before the null check, so a null task clears the selection and a later click does
  // nothing, while the widgets keep their last contents.
  _selectedGameplayTask = gameplayTask;
  if (!gameplayTask) return;
  switch (gameplayTask->GameplayTaskState) {
    case GameplayTaskState::InProgress:
      items::SetShown(_notCompletedButton, true);
      items::SetShown(_takeRewardButton, false);
      items::SetText(_notCompletedText,
                     std::to_string(gameplayTask->CurrentValue) + "/" + std::to_string(gameplayTask->MaxValue));
      break;
    case GameplayTaskState::Completed:
      items::SetShown(_notCompletedButton, false);
      items::SetShown(_takeRewardButton, true);
      break;
    case GameplayTaskState::Rewarded:
      items::SetShown(_notCompletedButton, true);
      items::SetShown(_takeRewardButton, false);
      items::SetText(_notCompletedText, "COMPLETED");
      break;
  }
  items::SetText(_taskDescription, gameplayTask->TaskDescription);
  if (engine::Image* preview = _taskPreview.Get()) preview->SetSprite(gameplayTask->TaskImage);
}

void UIRewardsPreviewPanel::Show() {
  // Unbinding first leaves a single binding when Show is called on a panel already shown.
  _buttons.UnbindAll();
  _buttons.Bind(_takeRewardButton, [this] { TakeRewardButtonClicked(_takeRewardButton.Get()); });
  UIPanel::Show();
}

void UIRewardsPreviewPanel::Hide() {
  _buttons.UnbindAll();
  UIPanel::Hide();
}

void UIRewardsPreviewPanel::TakeRewardButtonClicked(UIButton*) {
  if (!_selectedGameplayTask || !_gameplayTasksService) return;
  // Copied out first because RewardTask raises TaskStateChanged, and a listener may call Init with
  // another task before the analytics line runs.
  const TaskID id = _selectedGameplayTask->TaskID;
  _gameplayTasksService->RewardTask(id);
  if (_analyticsService) _analyticsService->SendTaskRewardTakedEvent(id, 0);
}

ENGINE_REGISTER_COMPONENT(UIRewardsPreviewPanel, "bonebox.UIRewardsPreviewPanel")

}  // namespace bonebox
