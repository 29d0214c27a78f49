#pragma once
// Script actions that play the location saves: make a vehicle with its driver, clear the location,
// lose the application's focus, and check what a save of the current location holds and that the
// location matches it once restored. Saving and loading themselves go through the player's keys
// (F5 and F9, `{"do": "key", "key": "f5"}`).
//
//   {"do": "spawnVehicle", "id": "<record ID>", "driver": "<character ID>", "position": [0, 1, 4]}
//   {"do": "clearLocation"}
//   {"do": "focus", "has": false}
//   {"do": "expectSave", "name": "AUTOSAVE", "props": 2, "characters": 1, "vehicles": 1, "connections": 1}
//   {"do": "expectNoSave", "name": "AUTOSAVE"}
//   {"do": "expectRestored", "name": "AUTOSAVE", "tolerance": 0.5}
//       (the location's props, characters, vehicles and connections are those of the save, each
//        within `tolerance` metres of its saved place)
namespace engine {
class DiContainer;
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterSaveScriptActions(engine::Engine& engine, engine::SceneLoader& scenes, engine::DiContainer& container);

}  // namespace bonebox::app
