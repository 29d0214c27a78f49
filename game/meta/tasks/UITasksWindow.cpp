/*
 * Builds the task buttons, tracks which one is selected and keeps the preview panel on its task.
 * Open creates the buttons one at a time across frames, selects the first, then listens to the
 * tasks service before the base window opens. A click moves the selection and the preview; a state
 * change refreshes the matching button and the preview. Close and OnDestroy both drop the
 * subscriptions through Unsubscribe.
 */
#include "game/meta/tasks/UITasksWindow.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/UITaskButton.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/meta/tasks/UIRewardsPreviewPanel.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UITasksWindow::Construct(IUIService* uiService, IAnalyticsService*, IStaticDataService* staticDataService,
                              UIFactory* uiFactory, IGameplayTasksService* gameplayTasksService) {
  _uiService = uiService;
  _staticDataService = staticDataService;
  _uiFactory = uiFactory;
  _gameplayTasksService = gameplayTasksService;
}

engine::Task<void> UITasksWindow::Open(const WindowParameters&) {
  // _opening turns away a second call during the load, before UIWindow::Open has run.
  if (IsOpen() || _opening) co_return;
  co_await engine::OwnedBy(this);  // the buttons load across frames: stop if the window goes
  _opening = true;
  if (_staticDataService && _uiFactory) {
    engine::Transform* parent = _tasksButtonRoot.Get() ? _tasksButtonRoot.Get() : &transform();
    // A failure part-way keeps the buttons already built: if the fourth task throws, the window
    // opens with three.
    try {
      for (GameplayTask* task : _staticDataService->GetAllGameplayTasks()) {
        UITaskButton* button = co_await _uiFactory->CreateTaskButton(task, parent);
        button->gameObject().SetName("Task " + task->TaskName);  // pressed by name in scripted sessions
        // Token and button are stored in the same pass, so index i means the same button in both
        // vectors; Unsubscribe depends on this.
        _buttonTokens.push_back(button->ButtonClicked.Subscribe([this](UIButton* clicked) { TaskButtonClicked(clicked); }));
        button->Unhighlight();
        _taskButtons.emplace_back(button);
      }
    } catch (const std::exception& e) {
      engine::log::Error(std::string("[TASKS] The task buttons could not be built: ") + e.what());
    }
  }
  if (!_taskButtons.empty()) {
    UITaskButton* first = _taskButtons.front().Get();
    _selectedUITaskButton = first;
    first->Highlight();
    if (UIRewardsPreviewPanel* preview = _rewardsPreviewWindow.Get()) {
      preview->Init(first->GetGameplayTask());
      preview->Show();
    }
  }
  if (_gameplayTasksService)
    _taskStateChanged = engine::ScopedSubscription<TaskID>(_gameplayTasksService->TaskStateChanged,
                                                           [this](TaskID id) { TaskStateChanged(id); });
  _opening = false;
  co_await UIWindow::Open({});
}

void UITasksWindow::Close() {
  if (UIRewardsPreviewPanel* preview = _rewardsPreviewWindow.Get()) preview->Hide();
  Unsubscribe();
  UIWindow::Close();
}

void UITasksWindow::OnDestroy() { Unsubscribe(); }

// Pairs tokens and buttons by index and skips buttons already gone. Clearing the tokens makes a
// second call, such as OnDestroy after Close, do nothing more.
void UITasksWindow::Unsubscribe() {
  for (size_t i = 0; i < _buttonTokens.size() && i < _taskButtons.size(); ++i)
    if (UITaskButton* button = _taskButtons[i].Get()) button->ButtonClicked.Unsubscribe(_buttonTokens[i]);
  _buttonTokens.clear();
  _taskStateChanged.Reset();
}

void UITasksWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UITasksWindow>(); }

void UITasksWindow::TaskButtonClicked(UIButton* uiButton) {
  auto* clicked = static_cast<UITaskButton*>(uiButton);  // only task buttons are subscribed
  if (UIRewardsPreviewPanel* preview = _rewardsPreviewWindow.Get()) preview->Init(clicked->GetGameplayTask());
  // The old button is dimmed before the new one is lit: clicking the selected button again must
  // leave it highlighted.
  if (UITaskButton* previous = _selectedUITaskButton.Get()) previous->Unhighlight();
  _selectedUITaskButton = clicked;
  clicked->Highlight();
}

void UITasksWindow::TaskStateChanged(TaskID taskID) {
  for (const auto& handle : _taskButtons) {
    UITaskButton* button = handle.Get();
    GameplayTask* task = button ? button->GetGameplayTask() : nullptr;
    if (task && task->TaskID == taskID) {
      // Init is given the task the button already has, to refresh it; the search stops there
      // because each task has one button.
      button->Init(task);
      break;
    }
  }
  if (UIRewardsPreviewPanel* preview = _rewardsPreviewWindow.Get()) preview->Init(preview->SelectedGameplayTask());
}

ENGINE_REGISTER_COMPONENT(UITasksWindow, "bonebox.UITasksWindow")

}  // namespace bonebox
