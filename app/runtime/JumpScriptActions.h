#pragma once
// Script actions for a humanoid character's jump: watch it from the ground, hold the script until
// it has left the ground and come down again, then check how high its capsule rose, how many
// times it took off and that it landed on its feet.
//
//   {"do": "watchJump", "name": "HumanoidCharacter"}
//   {"do": "waitForLanding", "name": "HumanoidCharacter", "timeout": 5}
//   {"do": "expectJump", "name": "HumanoidCharacter", "atLeast": 0.5, "atMost": 1.0, "takeOffs": 1}
//
// The check logs "[SCRIPT] "HumanoidCharacter" took off 1 time(s), rose 0.81 m and landed on its
// feet".
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterJumpScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
