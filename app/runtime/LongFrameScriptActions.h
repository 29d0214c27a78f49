#pragma once
// A script action that plays a hitch: one frame as long as a real window has after a load or on
// a slow machine, run at once between two of the session's frames (the engine catches up at most
// five physics steps of it, as it does in a window).
//
//   {"do": "longFrame", "seconds": 0.1}
//
// It logs "[SCRIPT] A long frame of 0.10 s".
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterLongFrameScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
