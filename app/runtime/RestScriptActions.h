#pragma once
// Script actions for a humanoid character's fall and get-up: a push that knocks a named character
// over onto its front or back, a wait until it stands again and a check of how many tries its
// get-up took.
//
//   {"do": "knockDown", "name": "Npc", "onto": "Front"}                  (or "Back")
//   {"do": "waitForGetUp", "name": "Npc", "timeout": 15}                 (until it stands again)
//   {"do": "expectGetUps", "name": "Npc", "count": 1, "clip": "StandUpFront"}   (clip optional)
//
// Every loss and regain of balance after a knock is logged: "[SCRIPT] "Npc" lost its balance",
// "[SCRIPT] "Npc" stood up by StandUpFront".
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterRestScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
