#pragma once
// A kinematic body that stands in for a dynamic one while nothing touches it (a still character's
// muscle, which follows its animation without being simulated). Whatever would move or wake the
// dynamic body tells the handler first, so it can make the body dynamic again before the push
// lands: a non-zero force, torque or velocity write, a wake-up (a joint built onto it), and a
// contact with a dynamic body in the step that just ran, told after the step before any collision
// handler hears of it. That contact's impulse is reported as the share a free body of the stand-in's
// mass would have taken, m / (m + m_other), not the larger one an immovable body takes.
namespace engine {

class Rigidbody;

class IKinematicStandInHandler {
 public:
  virtual void OnStandInPushed(Rigidbody& body) = 0;

 protected:
  ~IKinematicStandInHandler() = default;
};

}  // namespace engine
