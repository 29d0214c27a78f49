#pragma once
// Script actions that check where the sandbox spawner puts things against the player's own
// character: the preview stands ahead of the view and clear of the character, and spawned
// vehicles do not touch it.
//
//   {"do": "expectSpawnPreview", "blocked": false, "clearOfPlayer": true}
//   {"do": "expectVehiclesClearOfPlayer"}
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterSpawnPlacementScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
