#pragma once
// The one place through which a character's components talk to its animator: parameters and
// triggers, layer weights, controller overrides, cross-fades, and the animation events with
// their one-shot callbacks. Sits on the animator's object, so the clips' events reach it.
//
// A pending throw blocks hit, punch, kick, shot and a new throw until the clip's "ID_THROW"
// arrives. A clip can be cut short (balance lost, the animator switched off in a seat, a
// controller override, death), so the owner clears what is pending on those paths, and anything
// still pending after `_pendingTimeout` seconds is dropped: a character is never left unable to
// act for good.
#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/characters/AnimatorEventContracts.h"

namespace bonebox {

class CharacterAnimator : public engine::Component, public ICharacterAnimator, public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* kThrowEvent = "ID_THROW";
  static constexpr const char* kStartHitEvent = "ID_START_HIT";
  static constexpr const char* kEndHitEvent = "ID_END_HIT";
  static constexpr int kHandsLayer = 1;
  static constexpr int kUpperBodyLayer = 2;
  static constexpr int kRightHandLayer = 3;
  static constexpr int kRecoilLayer = 4;

  engine::Animator* Animator() const override { return _animator.Get(); }
  void SetAnimator(engine::Animator* animator) { _animator = animator; }

  void OverrideAnimatorController(engine::RuntimeAnimatorController* controller);
  void ResetAnimatorController();
  void InjectAnimator(engine::AssetRef<engine::RuntimeAnimatorController> controller);
  const engine::AssetRef<engine::RuntimeAnimatorController>& DefaultController() const { return _defaultController; }

  void SetHandsLayerWeight(float weight);
  void SetUpperBodyLayerWeight(float weight);
  void SetRightHandLayerWeigth(float weight);
  float LayerWeight(int layer) const;

  void SetMovementInput(const engine::Vector2& input);
  void SetCrouchState(bool crouch);
  void SetStrafeState(bool strafe);
  void SetAirState(bool air);
  void Jump();
  // The controller's "IsStraifing": the game sets it nowhere, so it reads what the controller asset gives it.
  bool IsStrafing() const;

  void Aim(bool aim) { _aim = aim; }
  bool IsAiming() const { return _aim; }
  // The aim input the look step writes: (0, vertical angle in degrees).
  const engine::Vector2& AimInput() const { return _aimInput; }
  void SetAimInput(const engine::Vector2& input) { _aimInput = input; }

  void Throw(std::function<void()> callback);
  void Hit(std::function<void()> startHitCallback, std::function<void()> endHitCallback);
  void Punch();
  void Kick();
  void Shot();
  void StopShooting();
  bool ThrowPending() const { return static_cast<bool>(_throwCallback); }
  // Drops every pending callback: the clip that would have run them is not going to finish.
  void ClearPendingCallbacks();

  void PlayState(const std::string& stateName, float crossTime, int layer) override;
  void TriggerEvent(const engine::AnimationEvent& e) override;
  void OnAnimationEvent(const engine::AnimationEvent& e) override { TriggerEvent(e); }

  void Awake() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Animator", &CharacterAnimator::_animator);
    f.Field("_defaultController", &CharacterAnimator::_defaultController);
    f.Field("_pendingTimeout", &CharacterAnimator::_pendingTimeout);
  }

 private:
  void Pend();

  engine::Handle<engine::Animator> _animator;
  engine::AssetRef<engine::RuntimeAnimatorController> _defaultController;
  std::function<void()> _throwCallback;
  std::function<void()> _startHitCallback;
  std::function<void()> _endHitCallback;
  float _pendingTimeout = 3;
  float _pendingSince = -1;  // scaled time of the oldest pending callback, -1 when none
  bool _aim = false;
  engine::Vector2 _aimInput{0};
};

}  // namespace bonebox
