#pragma once
// Script actions that play the sandbox's exploder in the current location, as its panel does:
// switch it on or off and set its explosive off where the view aims. Each explosion is logged
// ("[EXPLODER] ...") with its centre, what it reached and whether it went off on land.
//
//   {"do": "sandboxExploder", "active": true}    (false switches it off and hides the explosive)
//   {"do": "sandboxExplode"}                     (fails while the exploder is off)
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterExplosionScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
