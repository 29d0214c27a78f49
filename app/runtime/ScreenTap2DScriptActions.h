#pragma once
// Script actions that click the flat sandbox the way a player does: at a window pixel (origin at
// the top left, y down, as a screenshot shows it), with the move, press and lift arriving in one
// frame, and a check that something was placed under such a pixel.
//
//   {"do": "tap2d", "screen": [1000, 400]}
//   {"do": "expectPlacedUnder2d", "screen": [1000, 400], "within": 1}
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterScreenTap2DScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
