#pragma once
// A gameplay task of the tasks list: its upper-case name in every name label, its progress on two
// bars, and the mark of its state (in progress, completed, rewarded). The factory calls Init.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

class GameplayTask;

class UITaskButton : public UIHighlightedButton {
 public:
  void Init(GameplayTask* gameplayTask);
  GameplayTask* GetGameplayTask() const { return _gameplayTask; }

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_taskNameFields", &UITaskButton::_taskNameFields);
    f.Field("_taskProgressSlider", &UITaskButton::_taskProgressSlider);
    f.Field("_taskProgressSlider2", &UITaskButton::_taskProgressSlider2);
    f.Field("_inProgress", &UITaskButton::_inProgress);
    f.Field("_completed", &UITaskButton::_completed);
    f.Field("_rewarded", &UITaskButton::_rewarded);
    f.Field("_rewardedBack", &UITaskButton::_rewardedBack);
  }

 private:
  std::vector<engine::Handle<engine::Text>> _taskNameFields;
  engine::Handle<engine::Slider> _taskProgressSlider;
  engine::Handle<engine::Slider> _taskProgressSlider2;
  engine::Handle<engine::GameObject> _inProgress;
  engine::Handle<engine::GameObject> _completed;
  engine::Handle<engine::GameObject> _rewarded;
  engine::Handle<engine::GameObject> _rewardedBack;
  GameplayTask* _gameplayTask = nullptr;
};

}  // namespace bonebox
