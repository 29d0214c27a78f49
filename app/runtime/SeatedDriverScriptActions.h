#pragma once
// Script actions checking where a car's driver is drawn. expectDriverInCar: every bone of the
// driver's visible skins lies within the car's solid colliders (widened by "margin" metres,
// default 0.3). expectBesideCar: the character stands outside the car, at most "within" metres
// from it (default 3), with its whole body around its capsule.
//
//   {"do": "expectDriverInCar", "name": "YardPoliceCar"}
//   {"do": "expectBesideCar", "name": "YardPoliceCar", "character": "HumanoidCharacter", "within": 3}
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterSeatedDriverScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
