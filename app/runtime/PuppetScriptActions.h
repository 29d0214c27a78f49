#pragma once
// Script actions for standing puppets that nothing touches, which follow their animation
// kinematically until something comes near, pushes or strikes them.
//
//   {"do": "waitForUntouchedPuppets", "allBut": 0, "timeout": 5}   (until every puppet of the
//                                                                   active scenes but "allBut"
//                                                                   follows untouched)
//   {"do": "expectUntouchedPuppets", "allBut": 1}                  (exactly that many, now)
//
// The check logs "[SCRIPT] N of M puppets follow their animation untouched".
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterPuppetScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
