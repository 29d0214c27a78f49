#pragma once
// Script actions on any entity's health: wait until the named entity (its health container on the
// entity or below it) has lost some of its health, e.g. to an NPC's blows.
//
//   {"do": "waitForHurt", "name": "LightHumanoid", "timeout": 30}
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterHealthScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
