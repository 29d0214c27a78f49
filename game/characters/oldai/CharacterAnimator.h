/*
 * Gives gameplay code one set of verbs over an animator whose parameter names are data. Most
 * inline methods here forward straight to a private setter, while those that build a state name or
 * write several parameters are defined in the source file. Three values live in the wrapper
 * itself: the handling type, the pace and the aiming flag. The pace acts only through the move
 * input, so a caller sets the pace first and then sends the input.
 */
#pragma once
// The older kit's animator wrapper: named parameters (set on the template, so one wrapper serves
// any controller) for moving, turning, aiming, shooting, climbing, punching and the weapon
// triggers, and the kick, hit and recoil states played by name. Move input is scaled by the speed
// state (walk 1, run 2; 0 until one is set, so a character told nothing about its pace stands).
// A parameter name left empty is not written.
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/oldai/CharacterActionTypes.h"

namespace bonebox::ai {

class CharacterAnimator : public engine::Component {
 public:
  // Both fade lengths are handed to CrossFade: this one for states the caller names, the next for
  // kicks and hits.
  static constexpr float kStateTransition = 0.2f;
  static constexpr float kActionTransition = 0.25f;
  // These layer numbers are fixed in code, so a controller used with this wrapper needs its kick
  // and recoil states on these layers.
  static constexpr int kKickLayer = 2;
  static constexpr int kRecoilLayer = 4;
  static constexpr float kRecoilStart = 0.1f;

  engine::Animator* Animator() const { return _animator.Get(); }
  // Reports the last value set through this wrapper, whether or not an animator was there to
  // receive it.
  HandlingType CurentHandlingType() const { return _curentHandlingType; }
  MovingSpeed CurentMovingSpeed() const { return _curentMovingSpeed; }

  void SetMoveInput(const engine::Vector2& input);
  void SetTurnInput(float turn) { SetFloat(_turnAngle, turn); }
  void PlayState(std::string_view stateName, int layer);
  void SetAimAngles(const engine::Vector2& angles);
  void SetAiming(bool aiming);
  void SetStraifing(bool straifing) { SetBool(_straifing, straifing); }
  void GetWeaponFromBack() { SetTrigger(_getFromBackTrigger); }
  void SetWeaponToBack() { SetTrigger(_setToBackTrigger); }
  // Flips the wrapper's own flag and not the animator's parameter, so a change made to that
  // parameter elsewhere is not noticed here.
  void SwitchAiming() { SetAiming(!_aiming); }
  void Kick(KickType kick);
  void RandomKick();
  void Punch(PunchType punch);
  void Hit(HitType hit);
  void RandomPunch();
  void Throw() { SetTrigger(_throwTrigger); }
  void Jump() { SetTrigger(_jumpTrigger); }
  void SetClimb(ClimbType climb);
  void SetAirState(int state);
  // Writes nothing to the animator; the new pace shows with the next SetMoveInput.
  void SetMovingSpeedState(MovingSpeed speed) { _curentMovingSpeed = speed; }
  void SetMovingState(bool moving) { SetBool(_movingBool, moving); }
  void SetHandlingType(HandlingType handling);
  void Shot(RecoilType recoil);
  // A bool, unlike the one-shot triggers: it stays set until StopShooting clears it.
  void StartShooting() { SetBool(_shotBool, true); }
  void StopShooting() { SetBool(_shotBool, false); }
  void Reload() { SetTrigger(_reloadTrigger); }

  template <class L>
  static void DeclareFields(L& f) {
    // The base class declares its fields first. Each key is a string separate from the member, so
    // renaming a member alone leaves its key unchanged. Handling type, pace and aiming are not
    // declared, so they start from the defaults below.
    Component::DeclareFields(f);
    f.Field("_animator", &CharacterAnimator::_animator);
    f.Field("_fullBodyActionsLayer", &CharacterAnimator::_fullBodyActionsLayer);
    f.Field("_forwardMoveInput", &CharacterAnimator::_forwardMoveInput);
    f.Field("_sideMoveInput", &CharacterAnimator::_sideMoveInput);
    f.Field("_turnAngle", &CharacterAnimator::_turnAngle);
    f.Field("_movingBool", &CharacterAnimator::_movingBool);
    f.Field("_climbID", &CharacterAnimator::_climbID);
    f.Field("_climbTrigger", &CharacterAnimator::_climbTrigger);
    f.Field("_jumpTrigger", &CharacterAnimator::_jumpTrigger);
    f.Field("_airState", &CharacterAnimator::_airState);
    f.Field("_straifing", &CharacterAnimator::_straifing);
    f.Field("_aimingBool", &CharacterAnimator::_aimingBool);
    f.Field("_horizontalAimAngle", &CharacterAnimator::_horizontalAimAngle);
    f.Field("_verticalAimAngle", &CharacterAnimator::_verticalAimAngle);
    f.Field("_punchID", &CharacterAnimator::_punchID);
    f.Field("_punchTrigger", &CharacterAnimator::_punchTrigger);
    f.Field("_shotBool", &CharacterAnimator::_shotBool);
    f.Field("_handlingID", &CharacterAnimator::_handlingID);
    f.Field("_reloadTrigger", &CharacterAnimator::_reloadTrigger);
    f.Field("_getFromBackTrigger", &CharacterAnimator::_getFromBackTrigger);
    f.Field("_setToBackTrigger", &CharacterAnimator::_setToBackTrigger);
    f.Field("_throwTrigger", &CharacterAnimator::_throwTrigger);
  }

 private:
  // All four setters look the animator up again on each call, so one that is assigned late or goes
  // away needs no extra handling by callers.
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);

  engine::Handle<engine::Animator> _animator;
  // The layer for hit states only; kicks and recoil use the constants above, and PlayState takes
  // its layer from the caller.
  int _fullBodyActionsLayer = 0;
  std::string _forwardMoveInput, _sideMoveInput, _turnAngle, _movingBool, _climbID, _climbTrigger, _jumpTrigger,
      _airState, _straifing, _aimingBool, _horizontalAimAngle, _verticalAimAngle, _punchID, _punchTrigger, _shotBool,
      _handlingID, _reloadTrigger, _getFromBackTrigger, _setToBackTrigger, _throwTrigger;
  HandlingType _curentHandlingType = HandlingType::Empty;
  // Zero has no enumerator, but the enum's fixed int type makes the cast valid. Readers of
  // CurentMovingSpeed must therefore expect a value that is neither Walk nor Run.
  MovingSpeed _curentMovingSpeed = static_cast<MovingSpeed>(0);
  bool _aiming = false;
};

}  // namespace bonebox::ai
