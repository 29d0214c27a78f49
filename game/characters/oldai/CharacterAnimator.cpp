/*
 * Drives an engine animator in two ways: by writing parameters whose names come from the
 * component's fields, and by starting states whose names are given by the caller or built from the
 * action enums. Parameter writes pass through the four private setters, which drop the write when
 * there is no animator or the name is blank. Pace, handling type and aiming are also remembered
 * here, so their values hold even when nothing reached the animator.
 */
#include "game/characters/oldai/CharacterAnimator.h"

#include "engine/math/Random.h"
#include "engine/serialization/Registration.h"

namespace bonebox::ai {

void CharacterAnimator::SetMoveInput(const engine::Vector2& input) {
  // The pace is read only at this moment, so it must be set before the input; a later change does
  // not rescale what was written. Input (1, 0.5) at Run writes 2 forward and 1 sideways.
  const float pace = static_cast<float>(static_cast<int>(_curentMovingSpeed));
  SetFloat(_forwardMoveInput, input.x * pace);
  SetFloat(_sideMoveInput, input.y * pace);
}

void CharacterAnimator::PlayState(std::string_view stateName, int layer) {
  if (engine::Animator* animator = _animator.Get()) animator->CrossFade(stateName, kStateTransition, layer);
}

void CharacterAnimator::SetAimAngles(const engine::Vector2& angles) {
  SetFloat(_horizontalAimAngle, angles.x);
  SetFloat(_verticalAimAngle, angles.y);
}

void CharacterAnimator::SetAiming(bool aiming) {
  _aiming = aiming;
  SetBool(_aimingBool, aiming);
}

void CharacterAnimator::Kick(KickType kick) {
  if (engine::Animator* animator = _animator.Get())
    animator->CrossFade(KickStateName(kick), kActionTransition, kKickLayer);
}

void CharacterAnimator::RandomKick() {
  // The cast checks nothing, so kKickTypeCount has to stay in step with the enum.
  Kick(static_cast<KickType>(engine::GlobalRandom().Range(0, kKickTypeCount)));
}

void CharacterAnimator::Punch(PunchType punch) {
  // The number goes in before the trigger, so the trigger is never raised with the previous
  // punch's number still in place.
  SetInteger(_punchID, static_cast<int>(punch));
  SetTrigger(_punchTrigger);
}

void CharacterAnimator::Hit(HitType hit) {
  if (engine::Animator* animator = _animator.Get()) animator->CrossFade(NameOf(hit), kActionTransition, _fullBodyActionsLayer);
}

void CharacterAnimator::RandomPunch() {
  Punch(static_cast<PunchType>(engine::GlobalRandom().Range(0, kPunchTypeCount)));
}

void CharacterAnimator::SetClimb(ClimbType climb) {
  SetInteger(_climbID, static_cast<int>(climb));
  SetTrigger(_climbTrigger);
}

void CharacterAnimator::SetAirState(int state) { SetInteger(_airState, state); }

void CharacterAnimator::SetHandlingType(HandlingType handling) {
  _curentHandlingType = handling;
  // The parameter is a float, so the enum's number is widened: Rifle is written as 3.0.
  SetFloat(_handlingID, static_cast<float>(static_cast<int>(handling)));
}

void CharacterAnimator::Shot(RecoilType recoil) {
  // Recoil uses Play, not CrossFade, so it has no transition time, and it passes kRecoilStart as
  // the starting point.
  if (engine::Animator* animator = _animator.Get()) animator->Play(NameOf(recoil), kRecoilLayer, kRecoilStart);
}

void CharacterAnimator::SetFloat(const std::string& name, float value) {
  engine::Animator* animator = _animator.Get();
  if (animator && !name.empty()) animator->SetFloat(name, value);
}

void CharacterAnimator::SetInteger(const std::string& name, int value) {
  engine::Animator* animator = _animator.Get();
  if (animator && !name.empty()) animator->SetInteger(name, value);
}

void CharacterAnimator::SetBool(const std::string& name, bool value) {
  engine::Animator* animator = _animator.Get();
  if (animator && !name.empty()) animator->SetBool(name, value);
}

void CharacterAnimator::SetTrigger(const std::string& name) {
  engine::Animator* animator = _animator.Get();
  if (animator && !name.empty()) animator->SetTrigger(name);
}

ENGINE_REGISTER_COMPONENT(CharacterAnimator, "bonebox.ai.CharacterAnimator")

}  // namespace bonebox::ai
