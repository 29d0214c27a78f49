#pragma once
// A script action that scrolls a list as a player does, with the mouse wheel over it, until the
// named object lies wholly inside the scroll view that holds it:
//
//   {"do": "scrollTo", "window": "UISandboxWindow", "object": "Item WoodenCrate"}
//
// It fails when the object is in no scroll view, or is still out of view once the list can move
// no further.
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterScrollScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
