#include "game/characters/AnimatorEventReactor.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void AnimatorEventReactor::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) { _isReacted = false; }

void AnimatorEventReactor::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int) {
  if (!_isReacted && stateInfo.normalizedTime >= reactNormilizedTime) React();
}

void AnimatorEventReactor::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  if (!_isReacted) React();
  _isReacted = false;
}

// Marked before raising, so a listener that makes the animator leave the state at once does not
// get a second report from the exit.
void AnimatorEventReactor::React() {
  _isReacted = true;
  EventHappened.Raise(this);
}

}  // namespace bonebox

ENGINE_REGISTER_TYPE(bonebox::AnimatorEventReactor, "bonebox.AnimatorEventReactor", ::engine::StateMachineBehaviour)
