#pragma once
// Whether anything could touch a puppet's muscles in the coming physics step, other than the floor
// its feet stand on: what decides that a still puppet may follow its animation kinematically, and
// that it must turn physical before a contact rather than after one.
//
// - Bodies (dynamic, kinematic, asleep; another still puppet's muscles too) count when their bounds,
//   swept by their velocity over the step, come within kBodyMargin of a muscle's bounds (swept by
//   its target's motion), unless the layers or ignored pairs keep them apart, or they belong to the
//   puppet's own character (its capsule, what it holds).
// - Static colliders count when one actually comes within kStaticMargin of a muscle other than a
//   foot (a wall, a table edge; the ground under the feet does not).
// Triggers and bodies that detect no collisions never count.
#include <vector>

#include "engine/puppet/Muscle.h"

namespace engine {

class Transform;

struct MuscleSurroundings {
  static constexpr float kBodyMargin = 0.1f;
  static constexpr float kStaticMargin = 0.02f;
  // The farthest a body is looked for beyond the muscles: one step of a body at 50 m/s at 50 Hz.
  // Anything faster reaches a still puppet as a contact (see KinematicStandIn.h).
  static constexpr float kReach = 1.0f;

  static bool AnythingNear(const std::vector<Muscle>& muscles, Transform& characterRoot, float dt);
};

}  // namespace engine
