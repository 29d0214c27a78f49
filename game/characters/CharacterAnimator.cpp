/*
 * Forwards requests to the animator and keeps up to three one-shot callbacks that wait for events
 * from the clips. Throw and Hit store callbacks and start one shared clock through Pend;
 * TriggerEvent runs the callback whose event text matches, and Update drops what is left once the
 * clock passes the timeout. The stored throw callback doubles as the busy flag, while movement
 * parameters, layer weights and PlayState go through regardless of it.
 */
#include "game/characters/CharacterAnimator.h"

#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void CharacterAnimator::Awake() {
  // An animator already set, by the serialized field or by SetAnimator, wins over the lookup.
  if (!_animator.Get()) _animator = gameObject().GetComponent<engine::Animator>();
  _aimInput = engine::Vector2(0);
}

void CharacterAnimator::Update() {
  // With the default timeout of 3, callbacks pending since 10.0 are dropped by the first Update
  // after 13.0. The sign test skips this when nothing is pending.
  if (_pendingSince >= 0 && engine::Time::time() - _pendingSince > _pendingTimeout) ClearPendingCallbacks();
}

void CharacterAnimator::OverrideAnimatorController(engine::RuntimeAnimatorController* controller) {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  // Passing through null makes the assignment a change even when the same controller is given
  // again.
  animator->SetRuntimeAnimatorController(nullptr);
  animator->SetRuntimeAnimatorController(controller);
  // The override restarts the states: a clip that would have run a callback is gone.
  ClearPendingCallbacks();
}

void CharacterAnimator::ResetAnimatorController() {
  // Uses the override path, so a reset drops pending callbacks too. Without a default controller
  // the current one stays.
  if (_defaultController.get()) OverrideAnimatorController(_defaultController.get());
}

void CharacterAnimator::InjectAnimator(engine::AssetRef<engine::RuntimeAnimatorController> controller) {
  // Only stored: the animator keeps its controller until ResetAnimatorController is called.
  _defaultController = std::move(controller);
}

void CharacterAnimator::SetHandsLayerWeight(float weight) {
  if (auto* a = _animator.Get()) a->SetLayerWeight(kHandsLayer, weight);
}
void CharacterAnimator::SetUpperBodyLayerWeight(float weight) {
  if (auto* a = _animator.Get()) a->SetLayerWeight(kUpperBodyLayer, weight);
}
void CharacterAnimator::SetRightHandLayerWeigth(float weight) {
  if (auto* a = _animator.Get()) a->SetLayerWeight(kRightHandLayer, weight);
}
float CharacterAnimator::LayerWeight(int layer) const {
  auto* a = _animator.Get();
  // A layer the current controller does not have reads as weight 0.
  return a && layer < a->layerCount() ? a->GetLayerWeight(layer) : 0.0f;
}

void CharacterAnimator::SetMovementInput(const engine::Vector2& input) {
  if (auto* a = _animator.Get()) {
    a->SetFloat("Forward", input.y);
    a->SetFloat("Right", input.x);
  }
}
void CharacterAnimator::SetCrouchState(bool crouch) {
  if (auto* a = _animator.Get()) a->SetBool("Crouch", crouch);
}
void CharacterAnimator::SetStrafeState(bool strafe) {
  if (auto* a = _animator.Get()) a->SetBool("Strafe", strafe);
}
void CharacterAnimator::SetAirState(bool air) {
  if (auto* a = _animator.Get()) a->SetBool("Air", air);
}
void CharacterAnimator::Jump() {
  if (auto* a = _animator.Get()) a->SetTrigger("Jump");
}
bool CharacterAnimator::IsStrafing() const {
  auto* a = _animator.Get();
  return a && a->GetBool("IsStraifing");
}

void CharacterAnimator::Pend() {
  // Keeps the earliest start: a throw at 6.0 while a hit has waited since 5.0 shares the hit's
  // clock.
  if (_pendingSince < 0) _pendingSince = engine::Time::time();
}

void CharacterAnimator::Throw(std::function<void()> callback) {
  if (_throwCallback) return;
  if (auto* a = _animator.Get()) a->SetTrigger("Throw");
  // The stored callback is what marks a throw as pending, so an empty one is replaced by a
  // function that does nothing; otherwise such a throw would block no other action.
  _throwCallback = callback ? std::move(callback) : [] {};
  Pend();
}

void CharacterAnimator::Hit(std::function<void()> startHitCallback, std::function<void()> endHitCallback) {
  if (_throwCallback) return;
  if (auto* a = _animator.Get()) a->SetTrigger("Hit");
  // A new hit replaces the callbacks of an earlier one that have not run yet.
  _startHitCallback = std::move(startHitCallback);
  _endHitCallback = std::move(endHitCallback);
  // A hit without callbacks, as CharacterCombat::Hit requests it, has nothing to wait for and
  // starts no clock.
  if (_startHitCallback || _endHitCallback) Pend();
}

void CharacterAnimator::Punch() {
  if (_throwCallback) return;
  if (auto* a = _animator.Get()) a->SetTrigger("Punch");
}

void CharacterAnimator::Kick() {
  if (_throwCallback) return;
  if (auto* a = _animator.Get()) a->SetTrigger("Kick");
}

void CharacterAnimator::Shot() {
  if (_throwCallback) return;
  if (auto* a = _animator.Get()) a->Play("Recoil", kRecoilLayer);
}

void CharacterAnimator::StopShooting() {
  if (auto* a = _animator.Get()) a->Play("Empty", kRecoilLayer);
}

void CharacterAnimator::ClearPendingCallbacks() {
  _throwCallback = nullptr;
  _startHitCallback = nullptr;
  _endHitCallback = nullptr;
  _pendingSince = -1;
}

void CharacterAnimator::PlayState(const std::string& stateName, float crossTime, int layer) {
  if (auto* a = _animator.Get()) a->CrossFade(stateName, crossTime, layer);
}

void CharacterAnimator::TriggerEvent(const engine::AnimationEvent& e) {
  // Subscribers get every event, whether or not a callback waits for it.
  AnimatorEvent.Raise(e);
  const std::string& text = e.text();
  std::function<void()>* pending = nullptr;
  if (text == kThrowEvent) pending = &_throwCallback;
  else if (text == kStartHitEvent) pending = &_startHitCallback;
  else if (text == kEndHitEvent) pending = &_endHitCallback;
  if (!pending || !*pending) return;
  // Cleared before it runs, so a callback that starts the next action is not wiped out after.
  std::function<void()> callback = std::move(*pending);
  *pending = nullptr;
  // The clock stops only when all three are empty: after the start-hit callback has run, it keeps
  // going for a waiting end-hit one.
  if (!_throwCallback && !_startHitCallback && !_endHitCallback) _pendingSince = -1;
  callback();
}

ENGINE_REGISTER_COMPONENT(CharacterAnimator, "bonebox.CharacterAnimator")

}  // namespace bonebox
