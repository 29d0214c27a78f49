/*
 * Runs a two-level popup for one bound entity. Init binds the entity and lights the open button;
 * the click handlers then switch between the main popup, whose contents are worked out at each
 * opening, and the additional one, whose buttons are loaded asynchronously. Closing the additional
 * popup changes the build token, which is how a running build learns that its buttons are no
 * longer wanted. Dispose, also called when the bound object reports its destruction, returns
 * everything to the closed, unlit state.
 */
#include "game/player/ui/UIPlayerActions.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/GrabbableParameters.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/entities/props/UnlockableResource.h"

namespace bonebox {
namespace {

bool Shown(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o && o->activeSelf();
}

}  // namespace

// An entity without grab parameters counts as grabbable; only parameters that reserve it for
// titans rule it out.
bool UIPlayerActions::CanBeGrabbedByOrdinaryCharacter(const IInteractable* entity) {
  const IGrabbable* grabbable = entity ? entity->GetInteractive<IGrabbable>() : nullptr;
  if (!grabbable) return false;
  const GrabbableParameters* parameters = grabbable->GrabbableParameters();
  return !parameters || !parameters->OnlyTitanCanGrab();
}

// Tests the same five offers as OpenMainPopup, so the two must change together or the button would
// light for an empty popup.
bool UIPlayerActions::CanInteractWith(const IInteractable* entity) {
  if (!entity) return false;
  return CanBeGrabbedByOrdinaryCharacter(entity) || entity->HasInteractive<IVehicle>() ||
         entity->HasInteractive<IMindController>() || entity->HasInteractive<UnlockableResource>() ||
         !entity->InteractiveActions().empty();
}

// Grab, mind control and drive get no handler here; the popup only shows or hides them.
void UIPlayerActions::OnEnable() {
  _buttons.Bind(engine::Handle<UIButton>(_openActionsButton.Get()), [this] { OpenActionsButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_closeActionsButton.Get()), [this] { CloseActionsButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_openAdditionalButton.Get()), [this] { OpenAdditionalButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_closeAdditionalButton.Get()), [this] { CloseAdditionalButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_unlockButton.Get()), [this] { UnlockButtonClicked(); });
}

void UIPlayerActions::OnDisable() { _buttons.UnbindAll(); }

// The old subscription goes before the handle is replaced, as the old entity is needed to undo it.
// Only an InteractableObject has the Destroyed event, so other kinds of entity are bound without
// it. Passing null just unbinds.
void UIPlayerActions::Bind(IInteractable* entity) {
  if (auto* old = dynamic_cast<InteractableObject*>(_bindedInteractable.Get())) old->Destroyed.Unsubscribe(_destroyedToken);
  _destroyedToken = {};
  _bindedInteractable = entity;
  if (auto* object = dynamic_cast<InteractableObject*>(entity))
    _destroyedToken = object->Destroyed.Subscribe([this](InteractableObject*) { Dispose(); });
}

void UIPlayerActions::Init(IInteractable* entity) {
  // Binding the same entity again leaves open popups alone, so repeated calls do not close what
  // the player is reading.
  if (entity != _bindedInteractable.Get()) {
    // An open popup never shows the offers of the entity bound before.
    CloseAdditionalPopup();
    CloseMainPopup();
  }
  Bind(entity);
  // Set on every call, even for the same entity, because its offers may have changed; a null
  // entity turns the light off.
  items::SetHighlighted(_openActionsButton, CanInteractWith(entity));
}

void UIPlayerActions::Dispose() {
  Bind(nullptr);
  CloseAdditionalPopup();
  CloseMainPopup();
  items::SetHighlighted(_openActionsButton, false);
}

bool UIPlayerActions::IsMainPopupOpen() const { return Shown(_mainActionsRoot); }
bool UIPlayerActions::IsAdditionalPopupOpen() const { return Shown(_additionalActionsRoot); }

// Works as a toggle: with either popup open a click closes both, otherwise it opens the main one.
void UIPlayerActions::OpenActionsButtonClicked() {
  if (!_bindedInteractable.Get()) return;
  if (IsMainPopupOpen() || IsAdditionalPopupOpen()) {
    CloseMainPopup();
    CloseAdditionalPopup();
    return;
  }
  OpenMainPopup();
}

void UIPlayerActions::OpenMainPopup() {
  IInteractable* entity = _bindedInteractable.Get();
  if (!entity) return;
  items::SetShown(_mainActionsRoot, true);
  const bool grab = CanBeGrabbedByOrdinaryCharacter(entity);
  const bool mind = entity->HasInteractive<IMindController>();
  const bool drive = entity->HasInteractive<IVehicle>();
  const bool unlock = entity->HasInteractive<UnlockableResource>();
  const bool actions = !entity->InteractiveActions().empty();
  items::SetShown(_grabButton, grab);
  items::SetShown(_mindControllButton, mind);
  items::SetShown(_driveButton, drive);
  items::SetShown(_unlockButton, unlock);
  items::SetShown(_unlockIcon, unlock);
  // The offers can have gone since the button was lit, in which case the root just shown is hidden
  // again.
  if (!grab && !mind && !drive && !unlock && !actions) items::SetShown(_mainActionsRoot, false);
  items::SetShown(_openAdditionalButton, actions);
}

void UIPlayerActions::CloseMainPopup() { items::SetShown(_mainActionsRoot, false); }

void UIPlayerActions::OpenAdditionalButtonClicked() {
  OpenAdditionalPopup();
  CloseMainPopup();
}

void UIPlayerActions::CloseAdditionalButtonClicked() {
  CloseAdditionalPopup();
  // Reopening goes through OpenMainPopup, so the offers are evaluated afresh.
  OpenMainPopup();
}

// The resource is looked up at the click, so an entity that has gone or lost it makes this do
// nothing.
void UIPlayerActions::UnlockButtonClicked() {
  IInteractable* entity = _bindedInteractable.Get();
  if (UnlockableResource* resource = entity ? entity->GetInteractive<UnlockableResource>() : nullptr) resource->TryUnlock();
}

void UIPlayerActions::OpenAdditionalPopup() {
  if (!_bindedInteractable.Get()) return;
  CloseAdditionalPopup();  // a second opening never doubles the buttons
  items::SetShown(_additionalActionsRoot, true);
  _creation = CreateAdditionalButtons();
}

void UIPlayerActions::CloseAdditionalPopup() {
  // Marks a running build as stale before the finished buttons go. For example, from 4 an opening
  // closes first (5) and its build takes 6; closing during the load makes 7, so the build finds 6
  // != 7 and stops.
  ++_buildToken;
  items::SetShown(_additionalActionsRoot, false);
  for (const engine::Handle<UIActionButton>& button : _additionalButtons)
    if (UIActionButton* live = button.Get()) engine::Engine::Current().Destroy(&live->gameObject());
  _additionalButtons.clear();
}

engine::Task<void> UIPlayerActions::CreateAdditionalButtons() {
  co_await engine::OwnedBy(this);  // the buttons load across frames: stop if the popup goes
  const uint64_t token = ++_buildToken;
  IInteractable* entity = _bindedInteractable.Get();
  if (!entity || !_uiFactory) co_return;
  // A copy of the list: the entity may go while the buttons load.
  std::vector<IInteractiveAction*> actions;
  for (const InteractiveActionEntry& entry : entity->InteractiveActions())
    if (IInteractiveAction* action = entry.Get()) actions.push_back(action);
  engine::Transform* parent = _additionalButtonsParent.Get();
  // Without a layout parent the buttons go under the additional root, and without that under this
  // component's own transform.
  if (!parent) parent = _additionalActionsRoot.Get() ? &_additionalActionsRoot->transform() : &transform();
  try {
    for (IInteractiveAction* action : actions) {
      UIActionButton* button = co_await CreateActionButton(*_uiFactory, action, parent);
      // Checked after each wait, since the popup may have closed or the entity gone meanwhile.
      // Only the button that just arrived is destroyed here: earlier ones are already in the list,
      // which CloseAdditionalPopup clears.
      if (token != _buildToken || !_bindedInteractable.Get()) {
        if (button) engine::Engine::Current().Destroy(&button->gameObject());
        co_return;
      }
      // Listed one by one, so closing halfway through a build can destroy those already made.
      if (button) _additionalButtons.emplace_back(button);
    }
  } catch (const std::exception& e) {
    // A failed load is logged and ends the build; the buttons already listed stay usable.
    engine::log::Error(std::string("[PLAYER] The entity's action buttons could not be made: ") + e.what());
  }
}

ENGINE_REGISTER_COMPONENT(UIPlayerActions, "bonebox.UIPlayerActions")

}  // namespace bonebox
