/*
 * Switches the active state, finding the new one before exiting the old so that an unknown type
 * changes nothing.
 */
#include "game/core/services/states/GameStateMachine.h"

namespace bonebox {

IExitableState* GameStateMachine::ChangeState(std::type_index type, const std::string& typeName) {
  auto it = _states.find(type);
  if (it == _states.end()) throw std::out_of_range("No game state " + typeName + " was added to the state machine");
  if (_activeState) _activeState->Exit();
  _activeState = it->second.get();
  return _activeState;
}

}  // namespace bonebox
