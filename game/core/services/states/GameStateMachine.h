#pragma once
// A game-flow state machine kept for a flow built of states: one state per type, one active at a
// time. Entering a state exits the active one, makes the registered state of the new type active
// and enters it (with its payload, for a payloaded state).
//
// The game does not run its flow through it: nothing constructs it, and it is built with no
// states. Entering a type that was never added is a programming error and throws
// std::out_of_range, leaving the active state as it was.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/di/TypeName.h"
#include "game/core/services/states/GameStates.h"

namespace bonebox {

class SceneLoader;

class IGameStateMachine {
 public:
  virtual ~IGameStateMachine() = default;

  template <class TState>
  void Enter() {
    static_assert(std::is_base_of_v<IState, TState>, "Enter<TState>(): TState is an IState");
    static_cast<TState*>(ChangeState(typeid(TState), engine::TypeName<TState>()))->Enter();
  }
  template <class TState, class TPayload>
  void Enter(TPayload payload) {
    static_assert(std::is_base_of_v<IPayloadedState<TPayload>, TState>,
                  "Enter<TState, TPayload>(payload): TState is an IPayloadedState<TPayload>");
    static_cast<TState*>(ChangeState(typeid(TState), engine::TypeName<TState>()))->Enter(std::move(payload));
  }

 protected:
  // Exits the active state and makes the registered state of `type` the active one.
  virtual IExitableState* ChangeState(std::type_index type, const std::string& typeName) = 0;
};

class GameStateMachine final : public IGameStateMachine {
 public:
  explicit GameStateMachine(SceneLoader* sceneLoader) : _sceneLoader(sceneLoader) {}

  // One state per type; adding a second of one type replaces the first (unless it is active).
  template <class TState>
  void AddState(std::unique_ptr<TState> state) {
    static_assert(std::is_base_of_v<IExitableState, TState>, "AddState<TState>(): TState is a state");
    auto& slot = _states[typeid(TState)];
    if (slot && slot.get() == _activeState) throw std::logic_error("The active state cannot be replaced");
    slot = std::move(state);
  }

  IExitableState* activeState() const { return _activeState; }
  SceneLoader* sceneLoader() const { return _sceneLoader; }

 protected:
  IExitableState* ChangeState(std::type_index type, const std::string& typeName) override;

 private:
  std::map<std::type_index, std::unique_ptr<IExitableState>> _states;
  IExitableState* _activeState = nullptr;
  SceneLoader* _sceneLoader;
};

}  // namespace bonebox
