/*
 * Declares a component that ties a button to a window, and two marks to a yes-or-no question put
 * to the tasks service. The handles come from serialized fields and the services from Construct;
 * Start joins the two, and OnDestroy undoes it.
 */
#pragma once
// The button that opens the tasks window; its marks light up while a completed task waits for its
// reward.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class IGameplayTasksService;
class IUIService;

class UITasksButton : public engine::Component {
 public:
  void Construct(IUIService* uiService, IGameplayTasksService* gameplayTasksService);
  void Start() override;
  void OnDestroy() override;
  void ApplyState();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("uiButton", &UITasksButton::uiButton);
    f.Field("_blick", &UITasksButton::_blick);
    f.Field("_completed", &UITasksButton::_completed);
  }

 private:
  engine::Handle<UIButton> uiButton;
  engine::Handle<engine::GameObject> _blick;
  engine::Handle<engine::GameObject> _completed;
  IUIService* _uiService = nullptr;
  IGameplayTasksService* _gameplayTasksService = nullptr;
  ButtonBindings _buttons;
  // Its handler captures the raw `this`, so the subscription must not outlive the component.
  engine::ScopedSubscription<TaskID> _taskStateChanged;
};

}  // namespace bonebox
