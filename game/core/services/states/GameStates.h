#pragma once
// The states a GameStateMachine moves between: every state can be exited; a plain state is
// entered without arguments, a payloaded one with a value of its payload type.
namespace bonebox {

class IExitableState {
 public:
  virtual ~IExitableState() = default;
  virtual void Exit() = 0;
};

class IState : public IExitableState {
 public:
  virtual void Enter() = 0;
};

template <class TPayload>
class IPayloadedState : public IExitableState {
 public:
  virtual void Enter(TPayload payload) = 0;
};

}  // namespace bonebox
