#pragma once
// Script actions for the armoury: hand the player's character a thing to pick up, and put it
// back afterwards.
//
//   {"do": "bringToPlayer", "name": "Railgun"}   (the named entity, held still just ahead of the
//                                                character, within reach of its grab)
//   {"do": "putAt", "name": "Railgun", "position": [-2.4, 1, 0]}   (the entity, at rest there)
//
// Objects are found by name among the active ones.
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterArmouryScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
