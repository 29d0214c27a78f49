/*
 * Turns an elapsed time into a loop number and a position in that loop, and hands both to the
 * derived tween's Apply. Startup runs once, when the time first gets past the delay, so Apply can
 * count on captured start values. After Kill, Goto does nothing.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine::detail {

bool TweenCore::IsTarget(const Object& object) const {
  return hasTarget && target.Get() == &object;
}

float TweenCore::LoopProgress(int loop, float position) const {
  float t = duration > 0 ? position / duration : 1.0f;
  // On loop 1 of a yoyo, a quarter of the way in gives 0.75.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  return t;
}

void TweenCore::Goto(float time, bool callbacks) {
  if (killed) return;
  elapsed = time < 0 ? 0 : time;
  if (elapsed < delay) {
    // Rewound before the start by a sequence: show the start value again.
    if (started) Apply(0, 0, false);
    completed = false;
    return;
  }
  if (!started) {
    started = true;
    Startup();
  }
  const float played = elapsed - delay;
  int loop = 0;
  float position = 0;
  bool finished = false;
  // With no length there is nothing to divide by: a finite tween goes straight to the end of its
  // last loop, an endless one stays in loop 0.
  if (duration <= 0) {
    loop = loops < 0 ? 0 : loops - 1;
    finished = loops >= 0;
  } else {
    loop = static_cast<int>(std::floor(played / duration));
    position = played - static_cast<float>(loop) * duration;
    // With duration 2 and 3 loops, a played time of 7 gives loop 3, which is pulled back to loop 2
    // at position 2, so the tween rests on its end value.
    if (loops >= 0 && loop >= loops) {
      loop = loops - 1;
      position = duration;
      finished = true;
    }
  }
  Apply(loop < 0 ? 0 : loop, position, callbacks);
  const bool wasCompleted = completed;
  completed = finished;
  // Apply may have run a callback that killed this tween, hence the second look at killed.
  if (finished && !wasCompleted && callbacks && onComplete && !killed) onComplete();
}

void TweenCore::Kill(bool callbacks) {
  if (killed) return;
  killed = true;
  if (callbacks && onKill) onKill();
}

}  // namespace engine::detail
