#pragma once
// Script waits on what the player's detector offers: a grab, drive or take-over step is pressed
// once the thing it is meant for is the one offered, rather than after a fixed pause. Script
// pauses count real seconds and the game's clock drops what a slow frame takes beyond its
// longest step, so in a window a fixed pause after a scene loads can end before the player's
// character has settled and turned its view to the thing.
//
//   {"do": "waitForPlayerOffered", "name": "Rifle", "timeout": 5}
//
// It logs "[SCRIPT] The player is offered "Rifle"" when it is.
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterDetectorScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
