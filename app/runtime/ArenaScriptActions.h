#pragma once
// Script actions for the wave arena: press its start button as a player does, wait until the
// player's character has been hurt, and end the enemies of the wave in play (as if the player had
// beaten them), so a session can play a wave to its end.
//
//   {"do": "arenaStart"}
//   {"do": "waitForPlayerHurt", "timeout": 40}
//   {"do": "arenaKillWave"}   (every enemy of the current wave alive now)
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterArenaScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
