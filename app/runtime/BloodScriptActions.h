#pragma once
// A script action for the blood on show: whether any blood effects (bursts still flying, marks still
// placed) are alive in the scene, whatever spilled them.
//
//   {"do": "expectNoBlood"}    (none alive)
//
// It logs the count: "[SCRIPT] Blood effects alive: 0".
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterBloodScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
