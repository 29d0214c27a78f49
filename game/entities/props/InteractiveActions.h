#pragma once
// The context actions a prop or character offers the player's action buttons: TOGGLE a motor,
// RAGDOLL a character, FLUSH the toilet creature, UNLOCK ENTITY on a locked placeholder, and the
// two labelled actions that do nothing when pressed (ACTIVATE, PLAY ANIMATION). Each names a part of its own template; an
// action whose part was left unset logs that once per press and does nothing.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class RagdollCharacterController;
class UnlockableResource;

class SimpleInteractiveAction : public IInteractiveAction {
 public:
  ActionState CurrentState() const override { return _currentState; }
  void SetCurrentState(ActionState state) { _currentState = state; }
  void Init() override {}
  void Dispose() override {}

 protected:
  // Logs that the action's part is missing; the press then does nothing.
  void ReportMissing(std::string_view field) const;

 private:
  ActionState _currentState = ActionState::Allowed;
};

class ActivateAction : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "ACTIVATE"; }
  void DoAction() override {}

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_activatiable", &ActivateAction::_activatiable);
  }

 private:
  engine::Handle<IToggle> _activatiable;
};

class ToggleAction : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "TOGGLE"; }
  void DoAction() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_toggle", &ToggleAction::_toggle);
  }

 private:
  engine::Handle<IToggle> _toggle;
};

class LoseCharacterBalanceAction : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "RAGDOLL"; }
  void DoAction() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_characterController", &LoseCharacterBalanceAction::_characterController);
  }

 private:
  engine::Handle<RagdollCharacterController> _characterController;
};

// Ends the creature's health. Once the creature has died, by this action or by anything else, the
// action turns Blocked; a second press on the dead creature changes nothing.
class FlushToilet : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "FLUSH"; }
  void Init() override;
  void Dispose() override;
  void DoAction() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_skibidi", &FlushToilet::_skibidi);
  }

 private:
  void ReactOnHealthEnded(IHealth* health);

  engine::Handle<IHealth> _skibidi;
  // The creature subscribed to, so Dispose unsubscribes from that one even if the field changed.
  engine::Handle<IHealth> _subscribed;
  engine::SubscriptionToken _healthEndedToken;
};

class PlayCharacterAnimation : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "PLAY ANIMATION"; }
  void DoAction() override {}

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_characterController", &PlayCharacterAnimation::_characterController);
    f.Field("_actionName", &PlayCharacterAnimation::_actionName);
  }

 private:
  engine::Handle<RagdollCharacterController> _characterController;
  std::string _actionName;
};

class UnlockResourceEntity : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "UNLOCK ENTITY"; }
  void DoAction() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_unlockableResource", &UnlockResourceEntity::_unlockableResource);
  }

 private:
  engine::Handle<UnlockableResource> _unlockableResource;
};

}  // namespace bonebox
