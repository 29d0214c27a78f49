/*
 * Follows the move tool's catch events and keeps one bound entity, whose actions fill the row. A
 * catch binds the entity and lights the open button; opening starts a coroutine that adds buttons
 * one at a time, and closing removes them and unbinds. The bound entity is also how a running
 * creation learns that it is out of date, so code that changes what the row shows must go through
 * Bind.
 */
#include "game/sandbox/ui/UIEntityActions.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/sandbox/mode/Sandbox.h"

namespace bonebox {

void UIEntityActions::Construct(UIFactory* uiFactory, engine::Optional<Sandbox> sandbox) {
  _uiFactory = uiFactory;
  _sandbox = sandbox.Get();
  // Looked up once. Without a live sandbox the tool handle stays empty, and OnEnable then connects
  // only the two panel buttons.
  if (Sandbox* live = _sandbox.Get()) _moveTool = live->GetSandboxToolByType<MoveTool>();
}

bool UIEntityActions::HasAdditionalActions(const IInteractable* entity) {
  return entity && !entity->InteractiveActions().empty();
}

void UIEntityActions::OnEnable() {
  _buttons.Bind(engine::Handle<UIButton>(_openActionsPanelButton.Get()), [this] { OpenActionsPanelButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_closeActionsPanelButton.Get()), [this] { CloseActionsPanelButtonClicked(); });
  if (MoveTool* tool = _moveTool.Get()) {
    // Remembered apart from _moveTool so that OnDisable unsubscribes from the very tool that
    // issued the token.
    _listened = tool;
    _catchToken = tool->HasObjectToCatchStateChanged.Subscribe([this](bool has) { HasObjectToCatchStateChanged(has); });
  }
}

// Stops listening but leaves the row and the bound entity as they are; the entity is let go in
// OnDestroy or when the panel closes.
void UIEntityActions::OnDisable() {
  _buttons.UnbindAll();
  if (MoveTool* tool = _listened.Get()) tool->HasObjectToCatchStateChanged.Unsubscribe(_catchToken);
  _listened = nullptr;
  _catchToken = {};
}

void UIEntityActions::Bind(InteractableObject* entity) {
  // Binding the same entity again keeps its existing Destroyed subscription instead of adding a
  // second.
  if (entity == _bindedInteractable.Get()) return;
  if (InteractableObject* old = _bindedInteractable.Get()) old->Destroyed.Unsubscribe(_destroyedToken);
  _bindedInteractable = entity;
  _destroyedToken = {};
  if (entity) _destroyedToken = entity->Destroyed.Subscribe([this](InteractableObject*) { CloseActionsPanel(); });
}

void UIEntityActions::HasObjectToCatchStateChanged(bool hasObject) {
  if (hasObject) {
    MoveTool* tool = _moveTool.Get();
    InteractableObject* caught = tool ? tool->LastCatchedInteractive() : nullptr;
    if (HasAdditionalActions(caught)) {
      // Must be worked out before Bind, which overwrites the entity it compares with.
      const bool rebound = caught != _bindedInteractable.Get();
      Bind(caught);
      if (UIHighlightedButton* open = _openActionsPanelButton.Get()) open->Highlight();
      // An open row always shows the bound entity's actions: a button of the entity caught
      // before would run that entity's action, or one of an entity already gone.
      if (rebound && IsOpen()) {
        DestroyAdditionalActionsButtons();
        _creation = CreateAdditionalActionsButtons();
      }
      return;
    }
    Bind(caught);
  }
  CloseActionsPanel();
}

void UIEntityActions::OpenActionsPanelButtonClicked() {
  // The open button stays visible while nothing is bound, so a press can arrive with no actions to
  // show.
  if (!_bindedInteractable.Get()) return;
  OpenActionsPanel();
}

void UIEntityActions::OpenActionsPanel() {
  items::SetShown(_actionsRoot, true);
  _creation = CreateAdditionalActionsButtons();
  items::SetShown(_openActionsPanelButton, false);
  items::SetShown(_closeActionsPanelButton, true);
}

engine::Task<void> UIEntityActions::CreateAdditionalActionsButtons() {
  co_await engine::OwnedBy(this);  // the buttons load across frames: stop if the panel goes
  InteractableObject* entity = _bindedInteractable.Get();
  if (!entity || !_uiFactory) co_return;
  // A copy of the list: the entity may go while the buttons load.
  std::vector<IInteractiveAction*> actions;
  for (const InteractiveActionEntry& entry : entity->InteractiveActions())
    if (IInteractiveAction* action = entry.Get()) actions.push_back(action);
  engine::Handle<InteractableObject> handle(entity);
  // Stops when the entity goes or the row is rebound or closed meanwhile.
  auto alive = [this, handle] {
    // A creation started for entity A stops as soon as the row is bound to B or to nothing, even
    // if A still exists.
    return handle.Get() && !handle->IsBeingDestroyed() && _bindedInteractable.Get() == handle.Get();
  };
  engine::Transform* parent = _actionsRoot.Get() ? &_actionsRoot->transform() : &transform();
  try {
    for (IInteractiveAction* action : actions) {
      if (!alive()) co_return;
      UIActionButton* button = co_await CreateActionButton(*_uiFactory, action, parent);
      // Things may have changed during the wait. This button is not in the list yet, so
      // DestroyAdditionalActionsButtons could not have removed it and it has to be destroyed here.
      if (!alive()) {
        if (button) engine::Engine::Current().Destroy(&button->gameObject());
        co_return;
      }
      if (button) _uiAdditionalActionButtons.emplace_back(button);
    }
  } catch (const std::exception& e) {
    // Buttons made before the failure stay in the row and keep working.
    engine::log::Error(std::string("[SANDBOX] The entity's action buttons could not be made: ") + e.what());
  }
}

bool UIEntityActions::IsOpen() const {
  engine::GameObject* root = _actionsRoot.Get();
  return root && root->activeSelf();
}

void UIEntityActions::CloseActionsPanelButtonClicked() {
  CloseActionsPanel();
  MoveTool* tool = _moveTool.Get();
  // Closing has just unbound the entity. Replaying the tool's current state binds it again and
  // lights the open button, so the player can reopen the row without a new catch.
  HasObjectToCatchStateChanged(tool && tool->LastCatchedInteractive());
}

void UIEntityActions::CloseActionsPanel() {
  items::SetShown(_actionsRoot, false);
  items::SetShown(_openActionsPanelButton, true);
  if (UIHighlightedButton* open = _openActionsPanelButton.Get()) open->Unhighlight();
  items::SetShown(_closeActionsPanelButton, false);
  DestroyAdditionalActionsButtons();
  // Besides dropping the Destroyed subscription, this makes a creation still waiting for a button
  // give up when it resumes.
  Bind(nullptr);
}

// Handles let buttons that were already destroyed elsewhere, for example with their parent, be
// passed over.
void UIEntityActions::DestroyAdditionalActionsButtons() {
  for (const engine::Handle<UIActionButton>& button : _uiAdditionalActionButtons)
    if (UIActionButton* live = button.Get()) engine::Engine::Current().Destroy(&live->gameObject());
  _uiAdditionalActionButtons.clear();
}

ENGINE_REGISTER_COMPONENT(UIEntityActions, "bonebox.UIEntityActions")

}  // namespace bonebox
