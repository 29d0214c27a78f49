#pragma once
// Script actions for characters' combat moves: make a named character punch or kick (a brute's
// punch is its slam, its kick its stomp), check that a strike left its blood on a character,
// that a character was knocked down, and how the player's hand holds what it holds.
//
//   {"do": "characterAct", "name": "Brute", "act": "kick"}            ("punch" or "kick")
//   {"do": "expectStrikeDecal", "name": "Sparring B", "by": "Sparring A"}
//   {"do": "expectKnockedDown", "name": "Sparring A"}
//   {"do": "expectHandPose", "pose": "GunGrip", "view": "firstPerson"} (the pose's name; the view is optional)
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterCombatMovesScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
