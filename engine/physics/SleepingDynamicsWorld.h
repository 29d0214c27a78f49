#pragma once
// Bullet's world with our own test of when a body is still enough to fall asleep.
//
// Bullet counts a body as still only while its velocity, sampled at each step, stays below the
// body's sleeping thresholds; one fast step restarts its count. A ragdoll lying in a pile never
// gets there: a hand or foot pressed against the floor or held a little past a joint limit slips
// now and then, a one-step jolt of a few tenths of a metre per second that goes nowhere. So the
// test here uses each body's velocity averaged over the last quarter second (jitter that goes
// back and forth cancels out). A step much faster than the threshold, or a second fast step the
// same way, still counts as motion at once; a single fast step only holds the count, so a body
// that starts to fall after lying still is never put to sleep on the way down. The rest (islands
// sleeping together, kinematic bodies, bodies that may never sleep) is Bullet's own.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

class SleepingDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Islands are built by `manager` from now on; the caller keeps it alive past this world.
  void UseIslandManager(btSimulationIslandManager& manager);

  // Time constant (s) of the averaged velocity.
  static constexpr float kAveragingTime = 0.25f;
  // A step faster than this many times a sleeping threshold is motion whatever the average says.
  static constexpr float kSpikeFactor = 4.0f;

 protected:
  void updateActivationState(btScalar timeStep) override;

 private:
  void UpdateDeactivation(btRigidBody& body, btScalar timeStep);
};

}  // namespace engine
