#pragma once
// Script actions on a location's own objects: press an on-screen button of the scene (not of a
// window) as a player's click does, end an object's health as a weapon would, and check that an
// object is switched on or off (found by name, switched-off ones included).
//
//   {"do": "pressSceneButton", "name": "AddStandingButton"}
//   {"do": "endObjectHealth", "name": "Fence Barrel"}
//   {"do": "expectSceneObjectActive", "name": "Pool Zombie 1", "active": false}
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterSceneObjectScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
