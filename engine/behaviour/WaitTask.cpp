/*
 * Waits by running a timed sequence on the owner, which ends the action when the time is up.
 */
#include "engine/behaviour/WaitTask.h"

#include "engine/serialization/Registration.h"

namespace engine {

void WaitTask::OnExecute() {
  const float seconds = _seconds.value();
  // Written as a negation so that NaN also ends at once.
  if (!(seconds > 0)) {
    EndAction(true);
    return;
  }
  _waiting = StartSequence(Waiting(seconds));
}

Sequence WaitTask::Waiting(float seconds) {
  co_await WaitForSeconds(seconds);
  // Cleared before EndAction so that OnStop does not stop the sequence it is being called from.
  _waiting = {};
  EndAction(true);
}

void WaitTask::OnStop() {
  if (_waiting) StopSequence(_waiting);
  _waiting = {};
}

ENGINE_REGISTER_TYPE(WaitTask, "engine.Wait", ::engine::ActionTaskBase)

}  // namespace engine
