#pragma once
// The preview of the selected task in the tasks window: its picture and description, and either
// the take-reward button (completed) or the not-completed button with the progress ("2/5") or
// "COMPLETED" once rewarded. Taking the reward goes through the tasks service and pays no coins.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class GameplayTask;
class IAnalyticsService;
class IGameplayTasksService;
class IUIService;

class UIRewardsPreviewPanel : public UIPanel {
 public:
  void Construct(IUIService* uiService, IGameplayTasksService* gameplayTasksService, IAnalyticsService* analyticsService);

  void Init(GameplayTask* gameplayTask);
  GameplayTask* SelectedGameplayTask() const { return _selectedGameplayTask; }
  void Show() override;
  void Hide() override;
  void TakeRewardButtonClicked(UIButton* uiButton);

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_taskPreview", &UIRewardsPreviewPanel::_taskPreview);
    f.Field("_taskDescription", &UIRewardsPreviewPanel::_taskDescription);
    f.Field("_takeRewardButton", &UIRewardsPreviewPanel::_takeRewardButton);
    f.Field("_notCompletedButton", &UIRewardsPreviewPanel::_notCompletedButton);
    f.Field("_notCompletedText", &UIRewardsPreviewPanel::_notCompletedText);
  }

 private:
  engine::Handle<engine::Image> _taskPreview;
  engine::Handle<engine::Text> _taskDescription;
  engine::Handle<UIButton> _takeRewardButton;
  engine::Handle<UIButton> _notCompletedButton;
  engine::Handle<engine::Text> _notCompletedText;
  IGameplayTasksService* _gameplayTasksService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  GameplayTask* _selectedGameplayTask = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
