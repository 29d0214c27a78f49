#pragma once
// Holds the windowed loop to the target frame rate when vertical sync is off. Frames are due on a
// fixed grid of 1/fps, so that the sleeps' overshoot does not add up (sleeping "the rest of this
// frame" each frame runs a few percent slow); a frame that ran late moves the grid to now rather
// than rushing the next ones to catch up.
#include <chrono>

namespace bonebox::app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the frame that ends at `now` may hand over to the next one, at `fps` frames a second
  // (fps <= 0: the platform default, 60). Remembers it as the next frame's start.
  Clock::time_point NextFrameStart(Clock::time_point now, int fps);

  // Sleeps until `NextFrameStart(now, fps)`.
  void Wait(int fps);

 private:
  Clock::time_point _due{};
};

}  // namespace bonebox::app
