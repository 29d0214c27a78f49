#pragma once
// Script actions for the sandbox's move tool: check what it holds, and that a character hangs
// frozen in the air where the session left it.
//
//   {"do": "expectMoverHolds", "character": true}
//   {"do": "expectFrozenCharacter", "near": [x, y, z], "within": 1.5, "above": 2}
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterMoveToolScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
