#pragma once
// The buttons for a humanoid character on foot. Init shows them by what the character can do now:
// punch or the held melee weapon's hit, the two shot buttons and combat with a gun in hand (they
// replace hit and punch), aim or relax with an aimable, throw while holding something, crouch and
// kick unless blocked, jump and ragdoll unless the character is a titan (a world scale above 2 on
// x), which gets its own grab button instead. Grabbing and letting go re-run the weapon buttons;
// the aim buttons follow the character's Aimed. The context popup follows the thing the player's
// detector offers, and the titan grab button lights up when that thing is titan-only.
//
// The character and the player are held weakly: a character removed while shown leaves a view
// that does nothing until it is disposed.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/player/ui/UIPlayerActions.h"
#include "game/player/views/UIControllerView.h"

namespace bonebox {

class IAimer;
class IAimable;
class IInteractable;
class IPlayer;
class PlayerDetector;
class RagdollCharacterController;

class UIPlayerCharacterControllerView : public UIControllerView {
 public:
  void Bind(IPlayer* player, RagdollCharacterController* character);
  void Init() override;
  void Dispose() override;

  // A character whose animator root has a world scale on x strictly above 2.
  static bool IsCharacterTitan(const RagdollCharacterController* character);
  // Whether the entity is something only a titan can grab.
  static bool GetTitanGrabbableState(const IInteractable* entity);

  void ApplyAimingState(IAimer* aimer, IAimable* aimable, bool aiming);
  void Grabbed(const GrabData& data);
  void Ungrabbed(const GrabData& data);
  void NearestInteractableChangedReact(IInteractable* interactable);

  template <class L>
  static void DeclareFields(L& f) {
    UIControllerView::DeclareFields(f);
    f.Field("_combatButton", &UIPlayerCharacterControllerView::_combatButton);
    f.Field("_hitButton", &UIPlayerCharacterControllerView::_hitButton);
    f.Field("_punchButton", &UIPlayerCharacterControllerView::_punchButton);
    f.Field("_titanGrabButton", &UIPlayerCharacterControllerView::_titanGrabButton);
    f.Field("_kickButton", &UIPlayerCharacterControllerView::_kickButton);
    f.Field("_shotButton", &UIPlayerCharacterControllerView::_shotButton);
    f.Field("_shotAdditionalButton", &UIPlayerCharacterControllerView::_shotAdditionalButton);
    f.Field("_aimRoot", &UIPlayerCharacterControllerView::_aimRoot);
    f.Field("_aimButton", &UIPlayerCharacterControllerView::_aimButton);
    f.Field("_relaxButton", &UIPlayerCharacterControllerView::_relaxButton);
    f.Field("_playerActions", &UIPlayerCharacterControllerView::_playerActions);
    f.Field("_stopMindControllButton", &UIPlayerCharacterControllerView::_stopMindControllButton);
    f.Field("_throwButton", &UIPlayerCharacterControllerView::_throwButton);
    f.Field("_jumpButton", &UIPlayerCharacterControllerView::_jumpButton);
    f.Field("_crouchButton", &UIPlayerCharacterControllerView::_crouchButton);
    f.Field("_viewModeChangeButton", &UIPlayerCharacterControllerView::_viewModeChangeButton);
    f.Field("_ragdollButton", &UIPlayerCharacterControllerView::_ragdollButton);
  }

 private:
  using Object = engine::Handle<engine::GameObject>;
  RagdollCharacterController* Character() const;
  PlayerDetector* Detector() const;
  void ApplyTitanGrabView();
  void ApplyChangeViewModeView();
  void ApplyGrabView();
  void ApplyPunchView();
  void ApplyCrouchView();
  void ApplyKickView();
  void ApplyJumpView();
  void ApplyHitterView();
  void ApplyRagdollView();
  void ApplyShooterView();
  void ApplyAimable();
  void ApplyThrowView();
  void ApplyMindControllView();
  void ApplyAimView();
  void Unsubscribe();

  Object _combatButton, _hitButton, _punchButton;
  engine::Handle<UIHighlightedButton> _titanGrabButton;
  Object _kickButton, _shotButton, _shotAdditionalButton, _aimRoot, _aimButton, _relaxButton;
  engine::Handle<UIPlayerActions> _playerActions;
  Object _stopMindControllButton, _throwButton, _jumpButton, _crouchButton, _viewModeChangeButton, _ragdollButton;

  engine::Handle<IPlayer> _player;
  engine::Handle<RagdollCharacterController> _character;
  // What the subscriptions below were made on, so that they are undone there.
  engine::Handle<RagdollCharacterController> _listenedCharacter;
  engine::Handle<PlayerDetector> _listenedDetector;
  engine::SubscriptionToken _aimedToken, _grabbedToken, _ungrabbedToken, _nearestToken;
};

}  // namespace bonebox
