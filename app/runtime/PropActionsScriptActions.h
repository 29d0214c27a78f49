#pragma once
// Script actions for the context actions of what the sandbox's move tool holds: check an action's
// state, whether the held thing's health has ended, how many of its doors are open and whether its
// siren sounds.
//
//   {"do": "expectHeldAction", "action": "FLUSH", "state": "Blocked"}
//   {"do": "expectHeldHealthEnded", "ended": true}
//   {"do": "expectHeldDoorsOpen", "open": 1}
//   {"do": "expectHeldSiren", "on": true}
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterPropActionsScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
