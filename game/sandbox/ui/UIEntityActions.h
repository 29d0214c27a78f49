#pragma once
// The row of context actions of the entity the move tool has caught (a vehicle's doors, say):
// the open button lights up when the caught entity offers actions and opens a row of buttons,
// one per action in the entity's order, whatever the action's state; pressing one runs it. The
// close button closes the row and offers the caught entity again.
//
// Losing the caught entity, or catching one without actions, closes the row. Catching another
// entity with actions while the row is open rebinds the row and builds its buttons anew, so the
// row never runs another entity's actions. The bound entity going away (destroyed) closes the row
// too, and buttons still loading for an entity the row no longer shows are dropped, so no button
// outlives its action.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/sandbox/tools/MoveTool.h"
#include "game/sandbox/ui/UIActionButton.h"

namespace bonebox {

class IInteractable;
class Sandbox;
class UIFactory;

class UIEntityActions : public engine::Component {
 public:
  void Construct(UIFactory* uiFactory, engine::Optional<Sandbox> sandbox);

  static bool HasAdditionalActions(const IInteractable* entity);
  void HasObjectToCatchStateChanged(bool hasObject);
  void OpenActionsPanelButtonClicked();
  void CloseActionsPanelButtonClicked();
  void OpenActionsPanel();
  void CloseActionsPanel();
  bool IsOpen() const;

  InteractableObject* BindedInteractable() const { return _bindedInteractable.Get(); }
  const std::vector<engine::Handle<UIActionButton>>& Buttons() const { return _uiAdditionalActionButtons; }
  // Completes when the buttons asked for by the latest opening are made.
  engine::Task<void> ButtonsCreated() const { return _creation; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Bind(nullptr); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_actionsRoot", &UIEntityActions::_actionsRoot);
    f.Field("_openActionsPanelButton", &UIEntityActions::_openActionsPanelButton);
    f.Field("_closeActionsPanelButton", &UIEntityActions::_closeActionsPanelButton);
  }

 private:
  engine::Task<void> CreateAdditionalActionsButtons();
  void DestroyAdditionalActionsButtons();
  void Bind(InteractableObject* entity);

  engine::Handle<engine::GameObject> _actionsRoot;
  engine::Handle<UIHighlightedButton> _openActionsPanelButton;
  engine::Handle<UIHighlightedButton> _closeActionsPanelButton;
  std::vector<engine::Handle<UIActionButton>> _uiAdditionalActionButtons;

  UIFactory* _uiFactory = nullptr;
  engine::Handle<Sandbox> _sandbox;
  engine::Handle<MoveTool> _moveTool;
  engine::Handle<InteractableObject> _bindedInteractable;
  engine::SubscriptionToken _destroyedToken;

  ButtonBindings _buttons;
  engine::Handle<MoveTool> _listened;
  engine::SubscriptionToken _catchToken;
  engine::Task<void> _creation = engine::Task<void>::Completed();
};

}  // namespace bonebox
