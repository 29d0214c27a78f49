#pragma once
// Bounds how many swapped frames the driver may still be working on. A swap does not have to
// wait for the frame to be drawn: an EGL pbuffer (the offscreen driver) neither flushes nor
// blocks, so with a software rasteriser the main thread records frames faster than they are
// finished and every queued frame's commands and buffers pile up inside the driver. A fence
// after each swap, in a ring of two, keeps at most one finished-recording frame waiting while
// the next one is recorded: before frame N + 2 is recorded, frame N has been drawn.
//
// Needs the GL context current for every call, the destructor included.
#include <array>

#include <epoxy/gl.h>

namespace engine {

class FramesInFlight {
 public:
  FramesInFlight() = default;
  ~FramesInFlight();
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;

  // Call right after a swap: waits for the frame swapped before this one, then fences this one.
  void AfterSwap();

 private:
  std::array<GLsync, 2> _fences{};
  size_t _next = 0;  // the slot this swap's fence goes into; the other holds the previous frame's
};

}  // namespace engine
