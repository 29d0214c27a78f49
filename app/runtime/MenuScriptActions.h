#pragma once
// Script actions that read what a window shows, as a player reads it:
//
//   {"do": "expectText", "window": "UIWardrobeWindow", "object": "Count", "text": "1/3"}
//   {"do": "expectShown", "window": "UIWardrobeWindow", "object": "ApplyButton", "shown": true}
//
// The object is the first below the open window with that name; its text is its Text widget's.
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterMenuScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
