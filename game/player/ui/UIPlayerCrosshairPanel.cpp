/*
 * Turns events from the player, its camera and the bound entity into SetActive calls on the
 * crosshair objects. OnEnable subscribes to the player and takes the entity bound at that moment;
 * each rebinding passes through Unbind, which drops the old entity's subscriptions and hides every
 * crosshair before new ones are taken. Character events end in ApplyStandMode or ApplyAim,
 * creature events go straight to ShowOnly or DeactivateCrosshair. Construct has to come before
 * OnEnable, which does nothing without a player.
 */
#include "game/player/ui/UIPlayerCrosshairPanel.h"

#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"

namespace bonebox {

void CrosshairView::Show() const {
  if (engine::GameObject* crosshair = _crosshair.Get()) crosshair->SetActive(true);
}

void CrosshairView::Hide() const {
  if (engine::GameObject* crosshair = _crosshair.Get()) crosshair->SetActive(false);
}

void UIPlayerCrosshairPanel::Construct(IPlayer* player) { _player = player; }

void UIPlayerCrosshairPanel::OnEnable() {
  if (!_player) return;
  // Only the concrete Player is asked for a camera; with another IPlayer the panel still follows
  // bindings but hears no view changes.
  if (auto* player = dynamic_cast<Player*>(_player)) {
    if (PlayerCamera* camera = player->GetPlayerCamera()) {
      _camera = camera;
      // A view change evaluates the crosshair again from the character's present aim state: hidden
      // while aiming, otherwise picked from its stand mode.
      _observeChanged = camera->ObserveSetupChanged.Subscribe([this](const ObserveSetup&) {
        if (RagdollCharacterController* character = _bindedCharacter.Get()) ApplyAim(character->IsAiming());
      });
    }
  }
  _bindingChanged =
      _player->BindedInteractableChanged.Subscribe([this](IInteractable* entity) { OnBindedInteractableChanged(entity); });
  // Takes the entity that is already bound, so the panel need not wait for the next rebinding to
  // start listening.
  OnBindedInteractableChanged(_player->BindedInteractable());
}

void UIPlayerCrosshairPanel::OnDisable() {
  Unbind();
  if (_player) _player->BindedInteractableChanged.Unsubscribe(_bindingChanged);
  if (PlayerCamera* camera = _camera.Get()) camera->ObserveSetupChanged.Unsubscribe(_observeChanged);
  _camera = {};
  _bindingChanged = _observeChanged = {};
}

void UIPlayerCrosshairPanel::Unbind() {
  if (RagdollCharacterController* character = _bindedCharacter.Get()) {
    character->StandModeChanged.Unsubscribe(_standModeChanged);
    character->Aimed.Unsubscribe(_aimed);
  }
  if (ISkibidi* skibidi = _bindedSkibidi.Get()) skibidi->CombatModeChanged.Unsubscribe(_combatModeChanged);
  _bindedCharacter = {};
  _bindedSkibidi = {};
  _standModeChanged = _aimed = _combatModeChanged = {};
  // Also when what was bound is already gone: its crosshair must not stay on screen.
  DeactivateCrosshair();
}

void UIPlayerCrosshairPanel::OnBindedInteractableChanged(IInteractable* entity) {
  // Runs for a null entity too, so losing control of something also clears its crosshair.
  Unbind();
  if (!entity) return;
  if (auto* character = entity->GetInteractive<RagdollCharacterController>()) {
    _bindedCharacter = character;
    _standModeChanged = character->StandModeChanged.Subscribe([this](CharacterStandMode mode) {
      if (_bindedCharacter) ApplyStandMode(mode);
    });
    _aimed = character->Aimed.Subscribe([this](IAimer*, IAimable*, bool aiming) {
      if (_bindedCharacter) ApplyAim(aiming);
    });
  } else if (auto* skibidi = entity->GetInteractive<ISkibidi>()) {
    _bindedSkibidi = skibidi;
    _combatModeChanged = skibidi->CombatModeChanged.Subscribe([this](bool combat) {
      if (combat) {
        ShowOnly(bonebox::CrosshairType::Dot);
      } else {
        DeactivateCrosshair();
      }
    });
  }
}

// Matches by type, not by position: several views of one type all show, and a type with no view
// leaves everything hidden.
void UIPlayerCrosshairPanel::ShowOnly(bonebox::CrosshairType type) {
  for (const CrosshairView& view : _crosshairViews) {
    if (view.CrosshairType() == type) {
      view.Show();
    } else {
      view.Hide();
    }
  }
}

void UIPlayerCrosshairPanel::DeactivateCrosshair() {
  for (const CrosshairView& view : _crosshairViews) view.Hide();
}

void UIPlayerCrosshairPanel::ApplyStandMode(CharacterStandMode mode) {
  switch (mode) {
    case CharacterStandMode::Concentrated:
      ShowOnly(bonebox::CrosshairType::Dot);
      break;
    case CharacterStandMode::FullRelax:
      DeactivateCrosshair();
      break;
    // For example, going from Concentrated to Combat empty-handed leaves the dot on, while going
    // there from FullRelax leaves the screen empty.
    case CharacterStandMode::Combat:
      // Combat with nothing aimable in hand keeps what is shown.
      if (RagdollCharacterController* character = _bindedCharacter.Get())
        if (IAimable* aimable = character->CurentAimable()) ShowOnly(aimable->AimableParameters().CrosshairType);
      break;
  }
}

// Aiming overrides the stand mode. When it ends the stand mode is applied afresh, so a
// Concentrated character gets its dot back.
void UIPlayerCrosshairPanel::ApplyAim(bool aiming) {
  if (aiming) {
    DeactivateCrosshair();
    return;
  }
  if (RagdollCharacterController* character = _bindedCharacter.Get()) ApplyStandMode(character->CurentCharacterStandMode());
}

// Reads the objects' own active flags instead of a remembered type, so the answer holds however
// the crosshair was switched.
bool UIPlayerCrosshairPanel::IsShowing(bonebox::CrosshairType type) const {
  for (const CrosshairView& view : _crosshairViews) {
    engine::GameObject* crosshair = view._crosshair.Get();
    if (view.CrosshairType() == type && crosshair && crosshair->activeSelf()) return true;
  }
  return false;
}

bool UIPlayerCrosshairPanel::IsShowingAny() const {
  for (const CrosshairView& view : _crosshairViews) {
    engine::GameObject* crosshair = view._crosshair.Get();
    if (crosshair && crosshair->activeSelf()) return true;
  }
  return false;
}

ENGINE_REGISTER_COMPONENT(UIPlayerCrosshairPanel, "bonebox.UIPlayerCrosshairPanel")

}  // namespace bonebox
