#pragma once
// The same bodies in plain Bullet, for comparison: a copy of a running game's physics world (every
// collision object with its shape, mass, inertia, pose, velocities, material, filter and sleep
// settings; every 6-DoF joint with its frames and limits, its free angular axes held by motors),
// stepped by Bullet alone at the game's cadence with no game code. Shapes are shared with the game,
// so it must run while the game's world is alive and unchanged. The game's own filters (a
// character's capsule and its limbs, ignored pairs) are asked once, for the pairs near each other
// when the copy is made, and kept as a plain list of ignored pairs; nothing of the game runs in the
// copy's steps (Bullet's global callbacks, which the game sets, are off while it runs).
#include <memory>
#include <vector>

namespace engine {
class PhysicsWorld;
}

namespace bonebox::bench {

struct PlainBulletFrames {
  std::vector<double> frameSeconds;
  int bodies = 0;
  int joints = 0;
  int jointsLeftOut = 0;  // constraints that are not 6-DoF (hinges, points): not copied
};

// Steps the copy `framesBefore` frames of `frame` seconds (physics steps of `step`), pushes every body within `blastRadius`
// of `blast` away as a barrel's blast would, then steps `framesAfter` frames more.
PlainBulletFrames RunPlainBulletCopy(engine::PhysicsWorld& game, float frame, float step, int framesBefore,
                                     int framesAfter, const float blast[3], float blastRadius);

}  // namespace bonebox::bench
