#pragma once
// Script actions that watch the props, traps and motors of a scene and press their actions:
//
//   {"do": "notePose", "name": "Axe Trap", "child": "Swing"}     (remembers where it is now)
//   {"do": "waitForMoved", "name": "Moving Platform", "child": "Deck", "distance": 1}
//   {"do": "waitForTurned", "name": "Axe Trap", "child": "Swing", "degrees": 30}
//   {"do": "waitForRise", "name": "Balloon Crate", "height": 1}  (since its noted pose)
//   {"do": "waitForDown", "name": "Axe Dummy"}                   (the character lost its balance)
//   {"do": "press", "name": "Locked Piano", "action": "UNLOCK ENTITY"}  (an action button)
//   {"do": "closeAd"}                                            (closes a watched ad as its button does)
//   {"do": "expectEntities", "name": "Piano", "count": 1}        (live entities of that name)
//
// Objects are found by name among the active ones; "child" is a path below that object.
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterPropScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
