#pragma once
// Script actions that play the 3D sandbox of the current location: switch the mode and the tools,
// point the sandbox camera, choose and spawn catalogue things with the spawner, weld with the
// welder, delete with the destroyer, and check the location's registry, the camera and the unlock
// progress; the icon pictures of the catalogue are taken through the same steps (tools/icons).
//
//   {"do": "sandboxMode", "mode": "sandbox"}           (or "character")
//   {"do": "sandboxTool", "tool": "spawner"}           (or "destroyer", "welder")
//   {"do": "sandboxLook", "from": [0, 6, -4], "to": [0, 0, 4]}
//   {"do": "sandboxChoose", "id": "<record ID>"}      then, once the preview is built:
//   {"do": "sandboxSpawn"}
//   {"do": "sandboxWeld"}                              (twice: first and second point)
//   {"do": "sandboxDelete"}                            (fails when the aimed entity is refused)
//   {"do": "expectRegistry", "entities": 10, "characters": 1, "vehicles": 0, "connections": 1}
//   {"do": "expectSandboxView", "sandbox": true}       (the main camera rides the sandbox camera)
//   {"do": "waitForAdCloseable", "timeout": 10}        (an ad on screen has counted down)
//   {"do": "closeAd"}                                  (the close button of the ad on screen, once it may)
//   {"do": "expectUnlock", "id": "<record ID>", "progress": 1, "unlocked": false}
//   {"do": "renderEntityIcons", "phase": "place"}      then, a few frames later:
//   {"do": "renderEntityIcons", "phase": "shoot", "size": 128}   (into the content's Icons/Entities)
namespace engine {
class DiContainer;
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterSandboxScriptActions(engine::Engine& engine, engine::SceneLoader& scenes, engine::DiContainer& container);

}  // namespace bonebox::app
