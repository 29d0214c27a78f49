#include "app/runtime/FramePacer.h"

#include <thread>

namespace bonebox::app {
namespace {

constexpr int kDefaultFps = 60;

}  // namespace

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point now, int fps) {
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : kDefaultFps)));
  _due += budget;
  // The first frame, or one that overran its slot: the grid restarts from now.
  if (_due < now) _due = now;
  return _due;
}

void FramePacer::Wait(int fps) {
  const Clock::time_point now = Clock::now();
  const Clock::time_point start = NextFrameStart(now, fps);
  if (start > now) std::this_thread::sleep_until(start);
}

}  // namespace bonebox::app
