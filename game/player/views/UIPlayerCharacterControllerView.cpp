/*
 * Decides which buttons a controlled character gets, from its size, what it holds and what it is
 * allowed to do. Bind stores the player and character, then Init applies each button rule and
 * subscribes to aiming, grabbing and the detector's nearest object. Grab events rerun the rules
 * that depend on the held item, and detector events refill the action list. Several rules write
 * the same buttons, so their order matters: the later one wins. Dispose drops the subscriptions
 * but keeps the binding.
 */
#include "game/player/views/UIPlayerCharacterControllerView.h"

#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/IPlayer.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/entities/interactive/GrabbableParameters.h"
#include "game/player/Player.h"
#include "game/player/detection/PlayerDetector.h"

namespace bonebox {

void UIPlayerCharacterControllerView::Bind(IPlayer* player, RagdollCharacterController* character) {
  _player = player;
  _character = character;
}

RagdollCharacterController* UIPlayerCharacterControllerView::Character() const { return _character.Get(); }

PlayerDetector* UIPlayerCharacterControllerView::Detector() const {
  auto* player = dynamic_cast<Player*>(_player.Get());
  return player ? player->GetPlayerDetector() : nullptr;
}

// The comparison is strict: a world scale of 2.0 on x is not a titan, 2.5 is. A missing character
// or animator root counts as no titan.
bool UIPlayerCharacterControllerView::IsCharacterTitan(const RagdollCharacterController* character) {
  engine::Transform* root = character ? character->AnimatorRoot() : nullptr;
  return root && root->lossyScale().x > 2.0f;
}

// False as soon as one link is missing: no entity, nothing grabbable on it, or no grab parameters.
bool UIPlayerCharacterControllerView::GetTitanGrabbableState(const IInteractable* entity) {
  const IGrabbable* grabbable = entity ? entity->GetInteractive<IGrabbable>() : nullptr;
  const GrabbableParameters* parameters = grabbable ? grabbable->GrabbableParameters() : nullptr;
  return parameters && parameters->OnlyTitanCanGrab();
}

void UIPlayerCharacterControllerView::Init() {
  // A view initialised twice (the panel re-chose it) keeps one set of subscriptions.
  Unsubscribe();
  ShowRoot();
  RagdollCharacterController* character = Character();
  // Without a character the root stays shown, but no button is adjusted and nothing is subscribed.
  if (!character) return;
  ApplyTitanGrabView();
  // Punch, hitter and shooter must run in this order: the hitter rule overrides the punch button,
  // and the shooter rule overrides both.
  ApplyPunchView();
  ApplyCrouchView();
  ApplyKickView();
  ApplyJumpView();
  ApplyHitterView();
  ApplyRagdollView();
  ApplyChangeViewModeView();
  ApplyShooterView();
  ApplyAimable();
  ApplyGrabView();
  ApplyThrowView();
  ApplyMindControllView();
  // A character shows no fire modes.
  if (UIModesPanel* modes = _modesPanel.Get()) modes->gameObject().SetActive(false);
  ApplyAimView();
  // Clears actions left from an earlier entity, which would otherwise stay when there is no
  // detector to refill them.
  if (UIPlayerActions* actions = _playerActions.Get()) actions->Dispose();
  if (PlayerDetector* detector = Detector()) {
    _listenedDetector = detector;
    _nearestToken = detector->NearestObjectChanged.Subscribe([this](IInteractable* e) { NearestInteractableChangedReact(e); });
    // What stands in front of the character now is offered at once, not at the next change.
    NearestInteractableChangedReact(detector->NearestObject());
  }
}

void UIPlayerCharacterControllerView::Dispose() {
  UIControllerView::Dispose();
  if (UIPlayerActions* actions = _playerActions.Get()) actions->Dispose();
  Unsubscribe();
}

// Works on the listened handles, not the bound ones, because Bind may already have put in another
// character by the time Init calls this. An object that is gone is skipped, and clearing the
// tokens makes a repeated call harmless.
void UIPlayerCharacterControllerView::Unsubscribe() {
  if (PlayerDetector* detector = _listenedDetector.Get()) detector->NearestObjectChanged.Unsubscribe(_nearestToken);
  if (RagdollCharacterController* character = _listenedCharacter.Get()) {
    character->Aimed.Unsubscribe(_aimedToken);
    character->IGrabber::Grabbed.Unsubscribe(_grabbedToken);
    character->IGrabber::Ungrabbed.Unsubscribe(_ungrabbedToken);
  }
  _listenedDetector = nullptr;
  _listenedCharacter = nullptr;
  _aimedToken = _grabbedToken = _ungrabbedToken = _nearestToken = {};
}

void UIPlayerCharacterControllerView::ApplyTitanGrabView() {
  items::SetShown(_titanGrabButton, IsCharacterTitan(Character()));
}

void UIPlayerCharacterControllerView::ApplyChangeViewModeView() { items::SetShown(_viewModeChangeButton, true); }

// Changes no button. It records the listened character, through which Unsubscribe also releases
// the aim subscription made in ApplyAimable, so Init has to run both.
void UIPlayerCharacterControllerView::ApplyGrabView() {
  RagdollCharacterController* character = Character();
  if (!character) return;
  _listenedCharacter = character;
  _grabbedToken = character->IGrabber::Grabbed.Subscribe([this](GrabData data) { Grabbed(data); });
  _ungrabbedToken = character->IGrabber::Ungrabbed.Subscribe([this](GrabData data) { Ungrabbed(data); });
}

void UIPlayerCharacterControllerView::ApplyPunchView() { items::SetShown(_punchButton, true); }

// With no character the button keeps its last state, unlike the rules that treat a missing one as
// false.
void UIPlayerCharacterControllerView::ApplyCrouchView() {
  if (RagdollCharacterController* c = Character()) items::SetShown(_crouchButton, !c->CrouchBlocked());
}

void UIPlayerCharacterControllerView::ApplyKickView() {
  if (RagdollCharacterController* c = Character()) items::SetShown(_kickButton, !c->KickBlocked());
}

void UIPlayerCharacterControllerView::ApplyJumpView() { items::SetShown(_jumpButton, !IsCharacterTitan(Character())); }

// The hit and punch buttons exclude each other: holding something to hit with swaps punch for hit.
void UIPlayerCharacterControllerView::ApplyHitterView() {
  RagdollCharacterController* c = Character();
  const bool hitter = c && c->CurentHittable();
  items::SetShown(_hitButton, hitter);
  items::SetShown(_punchButton, !hitter);
}

void UIPlayerCharacterControllerView::ApplyRagdollView() { items::SetShown(_ragdollButton, !IsCharacterTitan(Character())); }

void UIPlayerCharacterControllerView::ApplyShooterView() {
  RagdollCharacterController* c = Character();
  const bool shooter = c && c->CurentShootable();
  items::SetShown(_shotButton, shooter);
  items::SetShown(_shotAdditionalButton, shooter);
  items::SetShown(_combatButton, shooter);
  // With an item that can both hit and shoot, ApplyHitterView has just shown the hit button; it is
  // hidden here, leaving the shot and combat buttons. Without a shootable item the hitter rule's
  // choice stands.
  if (shooter) {
    items::SetShown(_hitButton, false);
    items::SetShown(_punchButton, false);
  }
}

void UIPlayerCharacterControllerView::ApplyAimable() {
  RagdollCharacterController* c = Character();
  if (!c || !c->CurentAimable()) {
    items::SetShown(_aimButton, false);
    items::SetShown(_relaxButton, false);
    return;
  }
  _aimedToken = c->Aimed.Subscribe([this](IAimer* aimer, IAimable* aimable, bool aiming) { ApplyAimingState(aimer, aimable, aiming); });
  // Applies the present state once, as the subscription alone would leave the buttons unset until
  // aiming next changes.
  ApplyAimingState(c, c->CurentAimable(), c->IsAiming());
}

void UIPlayerCharacterControllerView::ApplyAimingState(IAimer*, IAimable*, bool aiming) {
  items::SetShown(_aimButton, !aiming);
  items::SetShown(_relaxButton, aiming);
}

void UIPlayerCharacterControllerView::ApplyThrowView() {
  RagdollCharacterController* c = Character();
  items::SetShown(_throwButton, c && c->HasGrabbable());
}

void UIPlayerCharacterControllerView::ApplyMindControllView() {
  RagdollCharacterController* c = Character();
  items::SetShown(_stopMindControllButton, c && c->OtherMindController());
}

// Governs the root of the aim controls, while ApplyAimable picks between the aim and relax
// buttons.
void UIPlayerCharacterControllerView::ApplyAimView() {
  RagdollCharacterController* c = Character();
  items::SetShown(_aimRoot, c && c->CurentAimable());
}

// Ignores the event data and reads the character's state again, keeping Init's order of punch,
// hitter, shooter.
void UIPlayerCharacterControllerView::Grabbed(const GrabData&) {
  ApplyPunchView();
  ApplyHitterView();
  ApplyShooterView();
  ApplyKickView();
  ApplyThrowView();
  ApplyAimView();
}

void UIPlayerCharacterControllerView::Ungrabbed(const GrabData& data) {
  Grabbed(data);
  // Forced off after the rerun, so the button goes even if the character still reports a grabbable
  // during the event.
  items::SetShown(_throwButton, false);
}

void UIPlayerCharacterControllerView::NearestInteractableChangedReact(IInteractable* interactable) {
  UIPlayerActions* actions = _playerActions.Get();
  if (!actions) return;
  IPlayer* player = _player.Get();
  // The entity the player is bound to is never offered as its own target; it becomes null, which
  // also turns the titan grab highlight off.
  IInteractable* offered = player && interactable == player->BindedInteractable() ? nullptr : interactable;
  // The old actions go before the new ones are built, so offers for two objects do not mix.
  actions->Dispose();
  actions->Init(offered);
  items::SetHighlighted(_titanGrabButton, GetTitanGrabbableState(offered));
}

ENGINE_REGISTER_COMPONENT(UIPlayerCharacterControllerView, "bonebox.UIPlayerCharacterControllerView")

}  // namespace bonebox
