#pragma once
// Script actions that play the player's on-screen controls in the open player window. Buttons
// are named by their path below the window's input panel.
//
//   {"do": "pressHud", "button": "CharacterView/Root/JumpButton", "hold": 0.2}
//       a finger (the mouse pointer) down on the button's centre, up after `hold` seconds
//   {"do": "expectHud", "shown": ["CharacterView/Root/PunchButton"], "hidden": ["..."]}
//   {"do": "expectFireModes", "count": 1, "active": 0}
//       the vehicle view's fire-mode buttons and which one is lit (-1: none)
//   {"do": "expectDoorOpen", "name": "ArmedPickup"}       a door of the entity stands open
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterHudScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
