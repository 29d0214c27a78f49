#pragma once
// Script actions for the flat sandbox: point the mouse at a spot of the play plane (optionally
// pressing or releasing the left button there, as a finger would), and check what the drag
// tool holds and that placed props stand on the plane.
//
//   {"do": "pointer2d", "point": [x, y], "button": "down"}     (button: "down", "up" or none)
//   {"do": "expectDragging2d", "dragging": true, "near": [x, y], "within": 0.5}
//   {"do": "expectOnPlane2d", "props": 4}
namespace engine {
class Engine;
class SceneLoader;
}  // namespace engine

namespace bonebox::app {

void RegisterSandbox2DScriptActions(engine::Engine& engine, engine::SceneLoader& scenes);

}  // namespace bonebox::app
