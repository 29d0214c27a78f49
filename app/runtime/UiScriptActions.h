#pragma once
// Script actions that use the game as a player does: click a window's button through the UI's
// pointer events, press a key through the input system, and check which windows are open.
//
//   {"do": "click", "window": "UIPauseMenuWindow", "button": "SettingsButton"}
//   {"do": "click", "window": "UIShopWindow", "button": "Card Piano/BuyButton"}  (below a named object)
//   {"do": "key", "key": "P"}                 (released the next frame)
//   {"do": "key", "key": "space", "hold": 0.5} (released after that many seconds)
//   {"do": "expectWindow", "name": "UIMainMenuWindow"}
//   {"do": "waitForWindow", "name": "UIMainMenuWindow"}    (holding the script until it opens)
//   {"do": "expectNoWindow", "name": "UIGameSettingsWindow"}
//   {"do": "waitForNoWindow", "name": "UIConsentWindow"}   (holding the script until it closes)
//
// A window is named by its object's name, which is its class name (the template's root).
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace bonebox {
class UIWindow;
}  // namespace bonebox

namespace bonebox::app {

void RegisterUiScriptActions(engine::Engine& engine);

// The open window named `name`, or null.
UIWindow* FindOpenWindow(engine::Engine& engine, std::string_view name);
// The first object named `name` below `root`, depth first, or null.
engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name);

}  // namespace bonebox::app
