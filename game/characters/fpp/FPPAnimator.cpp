/*
 * Turns requests for arm moves into animator triggers or immediate state changes, and holds one
 * callback for a swing until its clip reports the hit. Hit stores the callback, and the animation
 * event later comes back through TriggerEvent to TryApplyHit, which runs it.
 */
#include "game/characters/fpp/FPPAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void FPPAnimator::TriggerEvent(const engine::AnimationEvent& e) {
  AnimatorEvent.Raise(e);
  TryApplyHit(e.text());
}

// Cleared before it runs, so a callback that starts the next swing keeps its own pending hit.
void FPPAnimator::TryApplyHit(std::string_view hitID) {
  if (!hitApply || hitID != HIT_ID) return;
  // A moved-from std::function has an unspecified value, hence the explicit null on the next line.
  std::function<void()> callback = std::move(hitApply);
  hitApply = nullptr;
  callback();
}

void FPPAnimator::PlayAtOnce(std::string_view state) {
  if (engine::Animator* animator = _animator.Get()) animator->CrossFade(state, 0, 0);
}

void FPPAnimator::Activate() {
  if (engine::Animator* animator = _animator.Get()) animator->gameObject().SetActive(true);
}

void FPPAnimator::Deactivate() {
  // EMPTY is requested while the animator's object is still active.
  PlayAtOnce("EMPTY");
  if (engine::Animator* animator = _animator.Get()) animator->gameObject().SetActive(false);
}

void FPPAnimator::Shot() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Shot");
}

void FPPAnimator::Hit(std::function<void()> callback) {
  // Stored before the trigger is set; a callback still waiting from an earlier swing is replaced
  // and never runs.
  hitApply = std::move(callback);
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Hit");
}

void FPPAnimator::Unholster() {
  PlayAtOnce("EMPTY");
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Unholster");
}

void FPPAnimator::Idle() { PlayAtOnce("IDLE"); }

void FPPAnimator::Restore() {
  if (engine::Animator* animator = _animator.Get()) animator->SetRuntimeAnimatorController(_fistAnimator.get());
  Idle();
}

ENGINE_REGISTER_COMPONENT(FPPAnimator, "bonebox.FPPAnimator")

}  // namespace bonebox
