#pragma once
// The small enumerations of the ragdoll puppet.
namespace engine {

// How the muscle bodies take part in physics.
//   Active: dynamic bodies pinned and driven toward the animated pose.
//   Kinematic: kinematic bodies moved onto the animated pose every step (cheap, still collides).
//   Disabled: the bodies and joints are out of the world.
enum class PuppetMode { Active, Kinematic, Disabled };

// What a puppet does when nothing unbalances it.
//   AlwaysActive: Active, and the physical pose is always written back to the skeleton.
//   Unmapped: Active, but a balanced puppet leaves the animated skeleton as the animator posed it
//             (the bodies only follow); the physical pose is shown once it is off balance or dead.
//   Kinematic: Kinematic while balanced; a hit or a loss of balance makes it Active, and it goes
//              back to Kinematic once it has its balance again.
enum class PuppetNormalMode { AlwaysActive, Unmapped, Kinematic };

enum class PuppetState { Alive, Dead };

// How DisconnectMuscleRecursive cuts a muscle off. Sever: the muscle and everything below it
// leave the puppet as loose physical bodies, still jointed among themselves.
enum class MuscleDisconnectMode { Sever };

// What part of the body a muscle is; behaviours and game code address muscles by it.
enum class MuscleGroup { Hips, Spine, Head, Arm, Hand, Leg, Foot, Prop };

}  // namespace engine
