#pragma once
// Points of the frame at which engine modules (physics, animation, tweens, rendering) hook in.
// The engine itself runs component ticks and sequence waits between them; the order of one frame:
//
//   Input
//   for each fixed step: FixedUpdate, PhysicsPreStep, PhysicsSimulate, PhysicsPostStep, step waits
//   Update, frame waits, the main-thread queue
//   Animation
//   LateUpdate, LateFrame, AfterSteppedFrame (only after a frame that ran a step)
//   PostAnimation
//   Render, end-of-frame waits, EndOfFrame
//   destruction
namespace engine {

enum class FramePhase {
  Input,
  PhysicsPreStep,
  PhysicsSimulate,
  PhysicsPostStep,
  Animation,
  LateFrame,
  AfterSteppedFrame,
  PostAnimation,
  Render,
  EndOfFrame,
  Count
};

}  // namespace engine
