/*
 * Connects the move tool and its buttons in both directions. Presses and touchpad drags go to the
 * tool, while the tool's two events come back to set the highlights and to swap freeze with
 * unfreeze. Show attaches all listeners before it activates the tool, and Hide detaches them
 * before it deactivates the tool. The hold and drop buttons are swapped by the click handlers
 * themselves, not by an event.
 */
#include "game/sandbox/ui/UISandboxMovePanel.h"

#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/sandbox/mode/Sandbox.h"

namespace bonebox {
void UISandboxMovePanel::Construct(engine::Optional<Sandbox> sandbox) {
  _sandbox = sandbox.Get();
  // Without a sandbox _mover stays empty; the handlers check it on each use.
  if (Sandbox* live = _sandbox.Get()) _mover = live->GetSandboxToolByType<MoveTool>();
}

void UISandboxMovePanel::Show() {
  // Show has no check for an already shown panel, so earlier listeners are dropped first;
  // otherwise one press would run its handler twice.
  Detach();
  MoveTool* mover = _mover.Get();
  if (mover) {
    // Detach unsubscribes from this tool, the one that issued the two tokens, rather than from
    // whatever _mover then holds.
    _listened = mover;
    _catchToken = mover->HasObjectToCatchStateChanged.Subscribe([this](bool has) { HasObjectToCatchStateChanged(has); });
    _freezeToken = mover->ObjectToFreezeStateChanged.Subscribe([this](bool frozen) { ObjectToFreezeStateChanged(frozen); });
  }
  _buttons.Bind(engine::Handle<UIButton>(_holdButton.Get()), [this] { HoldButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_dropButton.Get()), [this] { DropButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_freezeButton.Get()), [this] { FreezeButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_unfreezeButton.Get()), [this] { UnfreezeButtonClicked(); });
  Listen(_rotateZTouchpad, &UISandboxMovePanel::TouchZDeltaChanged);
  Listen(_rotateXTouchpad, &UISandboxMovePanel::TouchXDeltaChanged);
  Listen(_rotateYTouchpad, &UISandboxMovePanel::TouchYDeltaChanged);
  // Activated after subscribing, so a state event raised during activation already reaches the
  // buttons.
  if (mover) mover->Activate();
  // The tool may hold a body already, so the highlight follows its state instead of starting
  // unlit.
  SetRotateButtonsHighlighted(mover && mover->HoldingObject());
  UISandboxPanel::Show();
}

void UISandboxMovePanel::Hide() {
  // Detached first, so events raised while the tool switches off no longer change the buttons.
  Detach();
  if (MoveTool* mover = _mover.Get()) mover->Deactivate();
  UISandboxPanel::Hide();
}

void UISandboxMovePanel::Listen(const engine::Handle<engine::OnScreenTouchpad>& pad,
                                void (UISandboxMovePanel::*handler)(engine::Vector2)) {
  engine::OnScreenTouchpad* live = pad.Get();
  if (!live) return;
  _pads.push_back({pad, live->TouchDeltaChanged.AddListener([this, handler](engine::Vector2 delta) { (this->*handler)(delta); })});
}

void UISandboxMovePanel::Detach() {
  _buttons.UnbindAll();
  if (MoveTool* mover = _listened.Get()) {
    mover->HasObjectToCatchStateChanged.Unsubscribe(_catchToken);
    mover->ObjectToFreezeStateChanged.Unsubscribe(_freezeToken);
  }
  // With the handle and tokens reset and the list emptied, a second call, such as OnDestroy after
  // Hide, has nothing left to remove.
  _listened = nullptr;
  _catchToken = {};
  _freezeToken = {};
  for (PadListener& listener : _pads)
    if (engine::OnScreenTouchpad* pad = listener.pad.Get()) pad->TouchDeltaChanged.RemoveListener(listener.token);
  _pads.clear();
}

void UISandboxMovePanel::SetRotateButtonsHighlighted(bool on) {
  items::SetHighlighted(_rotateXButton, on);
  items::SetHighlighted(_rotateYButton, on);
  items::SetHighlighted(_rotateZButton, on);
}

void UISandboxMovePanel::HasObjectToCatchStateChanged(bool hasObject) {
  items::SetHighlighted(_holdButton, hasObject);
  MoveTool* mover = _mover.Get();
  InteractableObject* caught = mover ? mover->LastCatchedInteractive() : nullptr;
  // Freeze depends on the caught object itself: it stays unlit when there is none or when that
  // object cannot be frozen.
  items::SetHighlighted(_freezeButton, caught && caught->CanBeFreezed());
}

void UISandboxMovePanel::ObjectToFreezeStateChanged(bool isFreezed) {
  // The two buttons share one flag, so one is shown while the other is hidden.
  items::SetShown(_freezeButton, !isFreezed);
  items::SetShown(_unfreezeButton, isFreezed);
}

void UISandboxMovePanel::HoldButtonClicked() {
  MoveTool* mover = _mover.Get();
  // A failed Hold leaves the buttons as they were, with hold still on offer.
  if (!mover || !mover->Hold()) return;
  items::SetShown(_holdButton, false);
  items::SetShown(_dropButton, true);
  SetRotateButtonsHighlighted(true);
  // Freezing is offered while carrying a prop, not a character.
  InteractableObject* held = mover->HoldingInteractableObject();
  // A held body without an InteractableObject passes this test too and lights the button.
  if (!held || !held->HasInteractive<RagdollCharacterController>()) items::SetHighlighted(_freezeButton, true);
}

void UISandboxMovePanel::ShowHoldButton() {
  items::SetShown(_holdButton, true);
  items::SetShown(_dropButton, false);
  items::SetHighlighted(_freezeButton, false);
  SetRotateButtonsHighlighted(false);
}

void UISandboxMovePanel::DropButtonClicked() {
  if (MoveTool* mover = _mover.Get()) mover->Drop();
  ShowHoldButton();
}

void UISandboxMovePanel::FreezeButtonClicked() {
  if (MoveTool* mover = _mover.Get()) mover->Freeze();
  // Freezing ends the carrying as far as the buttons go, so hold is offered again just as after a
  // drop.
  ShowHoldButton();
}

void UISandboxMovePanel::UnfreezeButtonClicked() {
  // No button is changed here: the swap back to freeze is left to ObjectToFreezeStateChanged.
  if (MoveTool* mover = _mover.Get()) mover->Unfreeze();
}

void UISandboxMovePanel::TouchXDeltaChanged(engine::Vector2 delta) {
  // The value is assigned, not added up: a drag of (4, 9) sets X to 4, and the next drag replaces
  // it.
  if (MoveTool* mover = _mover.Get()) mover->X = delta.x;
}

void UISandboxMovePanel::TouchYDeltaChanged(engine::Vector2 delta) {
  // The sideways part is used here as well, so a drag of (4, 9) sets Y to 4, not 9.
  if (MoveTool* mover = _mover.Get()) mover->Y = delta.x;
}

void UISandboxMovePanel::TouchZDeltaChanged(engine::Vector2 delta) {
  if (MoveTool* mover = _mover.Get()) mover->Z = delta.x;
}

ENGINE_REGISTER_COMPONENT(UISandboxMovePanel, "bonebox.UISandboxMovePanel")

}  // namespace bonebox
