#pragma once
// Script actions that play the 3D sandbox of the current location: switch the mode and the tools,
// point the sandbox camera, choose and spawn catalogue things with the spawner, weld with the
// welder, delete with the destroyer, and check the location's registry.
//
//   {"do": "sandboxMode", "mode": "sandbox"}           (or "character")
//   {"do": "sandboxTool", "tool": "spawner"}           (or "destroyer", "welder")
//   {"do": "sandboxLook", "from": [0, 6, -4], "to": [0, 0, 4]}
//   {"do": "sandboxChoose", "id": "<record ID>"}      then, once the preview is built:
//   {"do": "sandboxSpawn"}
//   {"do": "sandboxWeld"}                              (twice: first and second point)
//   {"do": "sandboxDelete"}                            (fails when the aimed entity is refused)
//   {"do": "expectRegistry", "entities": 10, "characters": 1, "vehicles": 0, "connections": 1}
namespace engine {
class DiContainer;
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterSandboxScriptActions(engine::Engine& engine, engine::SceneLoader& scenes, engine::DiContainer& container);

}  // namespace bonebox::app
