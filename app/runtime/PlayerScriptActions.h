#pragma once
// Script actions that play the player's control of a location: move the mouse, place a second
// character, and check what the player's character holds, what the player controls and where a
// thing went.
//
//   {"do": "mouseMove", "delta": [0, -100]}          (one frame of mouse movement, in pixels)
//   {"do": "spawnCharacter", "id": "<record ID>", "position": [1, 0, 9], "name": "Npc"}
//   {"do": "expectPlayerHolds", "name": "WoodenCrate"}   (or "nothing": true)
//   {"do": "expectPlayerControls", "name": "Npc"}
//   {"do": "expectObjectFromPlayer", "name": "WoodenCrate", "atLeast": 2}
//
// Objects are named as the engine's Find names them (the first active one of that name).
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterPlayerScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
