#pragma once
// Script actions for the main menu's windows. Going back to the menu may show an interstitial ad
// (its cooldown decides), so a script that goes on in the menu first lets any ad run out:
//
//   {"do": "dismissAds", "quiet": 1.5, "timeout": 30}
//      (holds the script, closing every ad once it may be closed, until no ad has been on screen
//       for "quiet" seconds of real time)
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterMenuWindowsScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
