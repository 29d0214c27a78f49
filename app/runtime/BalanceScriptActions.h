#pragma once
// Script actions for characters that keep their own balance (the light-puppet humanoid): a blow
// to a named entity's body through its relax receivers, as an explosion or a knock-out test sends
// it (a negative value knocks the character over, 0 or more weakens the struck half), and a check
// of where its balance is.
//
//   {"do": "relax", "name": "Stunt Dummy", "value": -1}
//   {"do": "expectBalance", "name": "Stunt Dummy", "state": "Balanced"}   (or Unbalanced, Standing, Dead)
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox::app {

void RegisterBalanceScriptActions(engine::Engine& engine);

}  // namespace bonebox::app
