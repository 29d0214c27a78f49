#pragma once
// Bullet's island manager, but islands are joined only by broadphase pairs whose colliders may
// touch.
//
// Bullet joins every pair of overlapping bounds into one island, so a body sleeps only when all
// it overlaps sleeps too. Pairs that our rules keep apart (a character's walking capsule and the
// muscles of its own puppet, a ragdoll's own limbs) never collide, yet would keep a still body
// awake for as long as the other moves. Here they join nothing while either is awake. A pair that
// may touch joins as in Bullet, touching or not, so a sleeping body hit by a moving one still
// wakes with it.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

class PhysicsWorld;

class TouchingIslandManager : public btSimulationIslandManager {
 public:
  explicit TouchingIslandManager(const PhysicsWorld& world) : _world(world) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;

 private:
  const PhysicsWorld& _world;
};

}  // namespace engine
