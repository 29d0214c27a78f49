#pragma once
// Something that works on the physics world around each step (joints, wheels). The world calls
// these in registration order.
namespace engine {

class Rigidbody;

class IPhysicsStepParticipant {
 public:
  virtual ~IPhysicsStepParticipant() = default;
  // Before Bullet steps, after queued forces and drag.
  virtual void PrePhysicsStep(float dt) {}
  // After Bullet stepped and bodies were written back, before contacts are dispatched.
  virtual void PostPhysicsStep(float dt) {}
  // A body is leaving the world (disabled or destroyed): drop every Bullet link to it now.
  virtual void OnBodyRemoved(Rigidbody& body) {}
  // The world is shutting down: forget it (its Bullet objects are about to go).
  virtual void OnWorldGone() {}
};

}  // namespace engine
