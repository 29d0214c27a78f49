#pragma once
// Script actions that check the player's driving: whether the player drives a car and, if asked,
// whether its selected gun fires, whether the view is on that gun and which of the car's own
// views the camera shows.
//
//   {"do": "expectDriving", "firing": true, "aiming": true}
//   {"do": "expectDriving", "view": "firstPerson"}      (or "thirdPerson")
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterVehicleScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
