#include "app/runtime/FramePacer.h"

#include <gtest/gtest.h>

namespace bonebox::app {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Frames end at the given times (ms after t0); each row says when the next frame may start.
TEST(FramePacerTest, FramesStartOnAFixedGridAndALateFrameMovesIt) {
  struct Step {
    double endsAtMs;
    int fps;
    double startsAtMs;
  };
  const Step steps[] = {
      {0, 50, 0},     // the first frame waits for nothing
      {5, 50, 20},    // an early frame waits for its slot
      {21, 50, 40},   // a sleep that overshot by 1 ms is not carried into the next slot
      {59, 50, 60},
      {95, 50, 95},   // a slow frame: the grid restarts from its end, nothing is rushed
      {100, 50, 115},
      {116, 0, 131.667},  // 0 and below: the platform default, 60
      {131.667, 30, 165},  // the target changed to 30
  };
  FramePacer pacer;
  const Clock::time_point t0 = Clock::now();
  for (const Step& step : steps) {
    const auto end = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(step.endsAtMs));
    const double start = std::chrono::duration<double, std::milli>(pacer.NextFrameStart(end, step.fps) - t0).count();
    EXPECT_NEAR(start, step.startsAtMs, 0.01) << "frame ending at " << step.endsAtMs << " ms";
  }
}

}  // namespace
}  // namespace bonebox::app
