#pragma once
// Script actions that drive the game's main road: pick a location, spawn catalogue things in it
// through the location's entities factory, return to the main menu, and check scenes and entities
// on the way.
//
//   {"do": "openLocation", "scene": "City"}        (or "id": a location record ID)
//   {"do": "spawn", "id": "<record ID>", "count": 3, "position": [0, 2, 4]}
//   {"do": "backToMenu"}
//   {"do": "expectScene", "name": "MainMenu"}
//   {"do": "expectEntities", "atLeast": 3}           (or "exactly": 3)
//   {"do": "markPlayer"}                              (remembers where the player's entity stands)
//   {"do": "expectPlayerMoved", "atLeast": 1.5, "alongView": true}
//                                      (metres since the mark; alongView: away from the main camera)
//   {"do": "expectPlayerNear", "point": [0, 0, 9], "within": 2}
namespace engine {
class DiContainer;
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterRoadScriptActions(engine::Engine& engine, engine::SceneLoader& scenes, engine::DiContainer& container);

}  // namespace bonebox::app
