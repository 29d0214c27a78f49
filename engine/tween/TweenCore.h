#pragma once
// The timeline shared by every tween: delay, loops, completion and callbacks. A tween is a pure
// function of its elapsed time (`Goto`), so the manager advances it by a delta and a sequence
// drives its children by absolute time, forwards or backwards.
#include <functional>
#include <limits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class TweenUpdate {
  Normal,       // scaled time, after the frame's late updates
  Late,         // scaled time, after the Normal tweens
  Fixed,        // in each physics step, before the step's forces
  Independent,  // real time: runs on at time scale 0
};

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop continues from where the last ended (sequences restart)
};

namespace detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Seconds from start to end, delay included; infinite with endless loops.
  float FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loops);
  }
  bool TargetGone() const { return hasTarget && target.Get() == nullptr; }
  bool IsTarget(const Object& object) const;

  // Moves to `time` seconds since start (delay included) and applies the value there. Crossing
  // the end raises on-complete once (when `callbacks`); moving back before it re-arms it.
  void Goto(float time, bool callbacks);
  // Marks the tween dead and raises on-kill once.
  void Kill(bool callbacks);

  float delay = 0;
  float duration = 0;  // of one loop
  int loops = 1;       // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  TweenUpdate update = TweenUpdate::Normal;
  Handle<Object> target;
  bool hasTarget = false;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  bool paused = false;
  bool killed = false;
  bool completed = false;
  bool started = false;
  bool nested = false;  // driven by a sequence, not by the manager
  float elapsed = 0;

 protected:
  // Captures start values, the first time the tween leaves its delay.
  virtual void Startup() = 0;
  // Applies the state `position` seconds into loop `loop` (0-based).
  virtual void Apply(int loop, float position, bool callbacks) = 0;
  // Linear progress through a loop, reversed on the backward loops of a yoyo.
  float LoopProgress(int loop, float position) const;
};

}  // namespace detail
}  // namespace engine
