#pragma once
// Script actions that watch NPCs act on their own: how close a named entity came to the entity
// the player controls (measured between their target roots, on the ground plane).
//
//   {"do": "expectNearPlayer", "name": "Hunter", "atMost": 3}
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterNpcScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
