// The game-flow state machine: entering exits the active state first, then enters the new one
// (with its payload for a payloaded state); an unknown state changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/services/states/GameStateMachine.h"

namespace bonebox {
namespace {

using Journal = std::vector<std::string>;

// Writes its calls to the shared journal, so a test can compare the exact order of exits and
// enters across states.
class MenuState : public IState {
 public:
  explicit MenuState(Journal& journal) : _journal(journal) {}
  void Enter() override { _journal.push_back("enter menu"); }
  void Exit() override { _journal.push_back("exit menu"); }

 private:
  Journal& _journal;
};

// The payload becomes part of the journal entry, which shows that it reached the state unchanged.
class LevelState : public IPayloadedState<std::string> {
 public:
  explicit LevelState(Journal& journal) : _journal(journal) {}
  void Enter(std::string level) override { _journal.push_back("enter level " + level); }
  void Exit() override { _journal.push_back("exit level"); }

 private:
  Journal& _journal;
};

// Is not added to any machine here, so entering it takes the path of a failed lookup.
class UnusedState : public IState {
 public:
  void Enter() override {}
  void Exit() override {}
};

class GameStateMachineTest : public ::testing::Test {
 protected:
  GameStateMachineTest() {
    _machine.AddState(std::make_unique<MenuState>(_journal));
    _machine.AddState(std::make_unique<LevelState>(_journal));
  }

  // The states keep references to the journal and the machine owns the states, so the journal is
  // declared first and destroyed last.
  Journal _journal;
  GameStateMachine _machine{nullptr};
};

TEST_F(GameStateMachineTest, EnteringExitsTheActiveStateBeforeEnteringTheNext) {
  _machine.Enter<MenuState>();
  // Naming the payload type turns the literal into a std::string before it reaches the state.
  _machine.Enter<LevelState, std::string>("Playground");
  _machine.Enter<MenuState>();
  _machine.Enter<MenuState>();  // re-entering the active state exits it first too
  EXPECT_EQ(_journal, (Journal{"enter menu", "exit menu", "enter level Playground", "exit level", "enter menu",
                               "exit menu", "enter menu"}));
  EXPECT_NE(dynamic_cast<MenuState*>(_machine.activeState()), nullptr);
}

TEST_F(GameStateMachineTest, AnUnknownStateThrowsAndLeavesTheActiveOne) {
  EXPECT_EQ(_machine.activeState(), nullptr);
  _machine.Enter<MenuState>();
  IExitableState* active = _machine.activeState();
  // The lookup has to fail before the active state is exited. If the exit came first, the journal
  // would also hold "exit menu" and the machine would be left between two states.
  EXPECT_THROW(_machine.Enter<UnusedState>(), std::out_of_range);
  EXPECT_EQ(_machine.activeState(), active);
  EXPECT_EQ(_journal, Journal{"enter menu"});
}

TEST(GameStateMachineConstruction, StartsWithNoStatesAndNoActiveState) {
  GameStateMachine machine{nullptr};
  EXPECT_EQ(machine.activeState(), nullptr);
  // An empty machine fails in the same way as one that lacks the requested state.
  EXPECT_THROW(machine.Enter<UnusedState>(), std::out_of_range);
}

}  // namespace
}  // namespace bonebox
