#pragma once
// Script actions that watch a helicopter fly:
//
//   {"do": "waitForHeight", "name": "Helicopter", "above": 100}   (world height of the object)
//   {"do": "waitForHeight", "name": "Helicopter", "below": 0.5}
//   {"do": "expectRotorSpin", "name": "Helicopter", "atLeast": 500}  (main rotor, degrees per second)
//
// Objects are found by name among the active ones.
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterHelicopterScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
