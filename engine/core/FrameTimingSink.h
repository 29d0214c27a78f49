#pragma once
// Per-callback timing of the frame loop, for benchmarks and profiling tools that need to say
// where a frame went (physics, animation, puppets, characters, effects). Off unless a sink is set:
// the loop then tests one pointer per tick list and per phase, and reads no clock.
#include "engine/core/FramePhase.h"

namespace engine {

class Component;

class IFrameTimingSink {
 public:
  virtual ~IFrameTimingSink() = default;
  // One FixedUpdate, Update or LateUpdate of `component` took `seconds`.
  virtual void OnTick(const Component& component, double seconds) = 0;
  // One callback of `phase`, registered at `order`, took `seconds`.
  virtual void OnPhaseCallback(FramePhase phase, int order, double seconds) = 0;
};

// The frame loop (of whichever engine runs) times every tick and phase callback into `sink` until
// it is set back to null. Set and cleared on the main thread, between frames.
void SetFrameTimingSink(IFrameTimingSink* sink);
IFrameTimingSink* FrameTimingSink();

}  // namespace engine
