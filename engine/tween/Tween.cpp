/*
 * Passes calls on a tween handle to the core it shares with the manager. Changes are guarded by
 * IsActive, so an empty handle or a killed tween ignores them. Setters return the handle itself,
 * which lets calls chain.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (IsActive()) _core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (IsActive()) _core->delay = seconds < 0 ? 0 : seconds;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (!IsActive()) return *this;
  // Stores -1 for any negative count and one loop for 0, so -5 becomes -1 while 3 stays 3.
  _core->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  _core->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(TweenUpdate mode) {
  if (IsActive()) _core->update = mode;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (!IsActive()) return *this;
  _core->target = Handle<Object>(const_cast<Object*>(target));
  // Kept apart from the handle because a null handle alone cannot tell a tween without a target
  // from one whose target is gone.
  _core->hasTarget = target != nullptr;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (IsActive()) _core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (IsActive()) _core->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  // An endless tween has an infinite duration and so no end to jump to; it is just killed.
  if (complete && _core->loops >= 0) _core->Goto(_core->FullDuration(), true);
  _core->Kill(true);
}

void Tween::Complete(bool withCallbacks) {
  if (!IsActive() || _core->loops < 0) return;
  _core->Goto(_core->FullDuration(), withCallbacks);
  // On-kill is raised here even when withCallbacks is false, which only silences the jump.
  _core->Kill(true);
}

void Tween::Pause() {
  if (IsActive()) _core->paused = true;
}

void Tween::Play() {
  if (IsActive()) _core->paused = false;
}

}  // namespace engine
