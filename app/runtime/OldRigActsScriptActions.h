#pragma once
// Script actions for what the older player rig does to the things around it: put a named thing
// (or a new character from the catalogue, on its feet) on the ground ahead of its character where
// the detector looks, turned the way the view looks, and check what the detector
// offers, what the rig controls, what its character holds and whether the driven car's siren
// sounds.
//
//   {"do": "bringToOldPlayer", "name": "YardCrate", "ahead": 2}
//   {"do": "spawnAheadOfOldPlayer", "id": "<character record>", "name": "Taken", "ahead": 2}
//   {"do": "expectOldPlayerOffered", "name": "YardCrate"}
//   {"do": "expectOldPlayerControls", "name": "YardPoliceCar"}
//   {"do": "expectOldPlayerHolds", "name": "YardCrate"}   or   {"nothing": true}
//   {"do": "expectOldPlayerSiren", "on": true}
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterOldRigActsScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
