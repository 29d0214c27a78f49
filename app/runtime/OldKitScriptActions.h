#pragma once
// Script actions for the older kit's enemies: end the health of a named entity (as if the player
// had shot it down), and check that no enemy firearm is firing and no enemy bullet is in flight.
//
//   {"do": "endHealth", "name": "Gunner"}
//   {"do": "expectEnemyGunsSilent"}
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterOldKitScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
