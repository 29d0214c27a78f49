/*
 * Declares a window whose state is a list of task buttons, a matching list of click tokens and one
 * selected button. Open fills them, TaskButtonClicked moves the selection, and TaskStateChanged
 * refreshes what is shown without altering it. The buttons are held by handle, so one destroyed
 * early reads as null.
 */
#pragma once
// The gameplay tasks: one button per task in catalogue order, the first selected on opening, and
// the preview of the selected one. While open it follows the tasks service's changes.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAnalyticsService;
class IGameplayTasksService;
class IStaticDataService;
class IUIService;
class UIFactory;
class UIRewardsPreviewPanel;
class UITaskButton;

class UITasksWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IAnalyticsService* analyticsService, IStaticDataService* staticDataService,
                 UIFactory* uiFactory, IGameplayTasksService* gameplayTasksService);
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void OnDestroy() override;

  void TaskButtonClicked(UIButton* uiButton);
  void TaskStateChanged(TaskID taskID);

  // Check each handle before use, as Unsubscribe does.
  const std::vector<engine::Handle<UITaskButton>>& TaskButtons() const { return _taskButtons; }
  UITaskButton* SelectedTaskButton() const { return _selectedUITaskButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_rewardsPreviewWindow", &UITasksWindow::_rewardsPreviewWindow);
    f.Field("_tasksButtonRoot", &UITasksWindow::_tasksButtonRoot);
  }

 private:
  // Drops the click and service subscriptions; the buttons and the selection are not touched.
  void Unsubscribe();

  engine::Handle<UIRewardsPreviewPanel> _rewardsPreviewWindow;
  // Parent for the buttons; when unset they go under the window's own transform.
  engine::Handle<engine::Transform> _tasksButtonRoot;
  IUIService* _uiService = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  IGameplayTasksService* _gameplayTasksService = nullptr;
  UIFactory* _uiFactory = nullptr;
  std::vector<engine::Handle<UITaskButton>> _taskButtons;
  // Kept parallel to _taskButtons: token i belongs to button i.
  std::vector<engine::SubscriptionToken> _buttonTokens;
  engine::Handle<UITaskButton> _selectedUITaskButton;
  engine::ScopedSubscription<TaskID> _taskStateChanged;
  // Set while Open builds the buttons, and tested there along with IsOpen.
  bool _opening = false;
};

}  // namespace bonebox
