#pragma once
// Script actions for standing puppets that nothing touches, which follow their animation
// kinematically until something comes near, pushes or strikes them.
//
//   {"do": "waitForUntouched", "name": "Humanoid 1", "timeout": 5}   (until the puppet of the named
//                                                                     object follows untouched)
//   {"do": "expectUntouched", "name": "Humanoid 1", "untouched": false}   (it is physical now)
//
// The puppet is the first below the named active object. The check logs "[SCRIPT] "Humanoid 1"
// follows its animation untouched" or "... is physical".
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterPuppetScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
