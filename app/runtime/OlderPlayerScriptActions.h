#pragma once
// Script actions for the older player rig: note where its character stands, check that it
// walked, and check the follow camera: its mode, that it sits on the target of that mode on the
// character, and that only that mode's camera draws.
//
//   {"do": "markOldPlayer"}
//   {"do": "expectOldPlayerMoved", "atLeast": 1.5}
//   {"do": "expectOldRigCamera", "mode": "FPP", "within": 0.05}
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterOlderPlayerScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
