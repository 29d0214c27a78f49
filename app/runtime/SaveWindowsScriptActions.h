#pragma once
// Script actions that play the save windows as a player does: type into a window's text field,
// open the load window or the file manager the way the main menu does, and check the load
// window's list.
//
//   {"do": "type", "window": "UISaveLocationWindow", "field": "NameField", "text": "Castle"}
//       (focuses the field, empties it and types the text, then leaves the field)
//   {"do": "openLoadWindow", "location": "<location ID>"}   (the current location's when left out)
//   {"do": "openFileManager"}
//   {"do": "expectSaveButtons", "names": ["AUTOSAVE", "Castle"], "selected": "Castle"}
//       (the load window lists exactly these saves, top to bottom, and has that one chosen)
namespace engine {
class DiContainer;
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterSaveWindowsScriptActions(engine::Engine& engine, engine::DiContainer& container);

}  // namespace bonebox::app
