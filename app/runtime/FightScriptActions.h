#pragma once
// Script actions for fights: press a mouse button as a player does (the left one punches, hits
// and shoots, the right one aims), and check what the player's character holds.
//
//   {"do": "mouseButton", "button": "left"}               (released the next frame)
//   {"do": "mouseButton", "button": "left", "hold": 2.5}  (released after that many seconds)
//   {"do": "expectPlayerHolds", "name": "Rifle"}          (an entity whose name holds that text)
//   {"do": "expectPlayerHolds", "name": ""}               (empty hands)
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterFightScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
