/*
 * Opens the tasks window on a press and keeps two marks in step with the tasks service. Construct
 * supplies the services that Start reads, so it must run first; from then on a task state change
 * leads to ApplyState, until OnDestroy cuts the links.
 */
#include "game/meta/tasks/UITasksButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/meta/tasks/UITasksWindow.h"

namespace bonebox {

void UITasksButton::Construct(IUIService* uiService, IGameplayTasksService* gameplayTasksService) {
  _uiService = uiService;
  _gameplayTasksService = gameplayTasksService;
}

void UITasksButton::Start() {
  IUIService* ui = _uiService;
  _buttons.Bind(uiButton, [ui] {
    if (ui) ui->OpenWindow<UITasksWindow>();
  });
  if (_gameplayTasksService)
    _taskStateChanged = engine::ScopedSubscription<TaskID>(_gameplayTasksService->TaskStateChanged,
                                                           [this](TaskID) { ApplyState(); });
  // The event reports only later changes, so the marks for tasks already completed are set here.
  ApplyState();
}

void UITasksButton::OnDestroy() {
  _buttons.UnbindAll();
  _taskStateChanged.Reset();
}

void UITasksButton::ApplyState() {
  const bool waiting = _gameplayTasksService && _gameplayTasksService->HasAnyCompletedTasks();
  items::SetShown(_blick, waiting);
  items::SetShown(_completed, waiting);
}

ENGINE_REGISTER_COMPONENT(UITasksButton, "bonebox.UITasksButton")

}  // namespace bonebox
