/*
 * Checks that a frame timing sink, set through a free function and not on an Engine, hears of
 * component ticks and phase callbacks in the order they run, and of nothing once it is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/FrameTimingSink.h"

using namespace engine;
using namespace enginetest;

namespace {

struct Timings : IFrameTimingSink {
  std::vector<std::string> calls;
  void OnTick(const Component& component, double seconds) override {
    calls.push_back("tick " + component.gameObject().name());
    // Real durations vary from run to run, so only the sign can be checked.
    EXPECT_GE(seconds, 0);
  }
  void OnPhaseCallback(FramePhase phase, int order, double seconds) override {
    calls.push_back("phase " + std::to_string(static_cast<int>(phase)) + " at " + std::to_string(order));
    EXPECT_GE(seconds, 0);
  }
};

}  // namespace

TEST(FrameTimingSink, TimesEveryTickAndPhaseCallbackOnlyWhileSet) {
  Journal j;
  Engine engine;
  Recorder* r = AddRecorder(engine.CreateGameObject("o"), j, "o");
  r->tickFixed = true;
  engine.AddPhaseCallback(FramePhase::PhysicsSimulate, [] {}, 7);
  engine.AddPhaseCallback(FramePhase::Render, [] {}, -3);
  Timings timings;
  SetFrameTimingSink(&timings);
  engine.Step(0.02f);
  // The sink points at a local, so it has to be cleared before timings goes out of scope.
  SetFrameTimingSink(nullptr);
  const std::string simulate = "phase " + std::to_string(static_cast<int>(FramePhase::PhysicsSimulate)) + " at 7";
  const std::string render = "phase " + std::to_string(static_cast<int>(FramePhase::Render)) + " at -3";
  // The three ticks are FixedUpdate, Update and LateUpdate; Start also runs in this frame but gets
  // no entry of its own.
  EXPECT_EQ(timings.calls, (std::vector<std::string>{"tick o", simulate, "tick o", "tick o", render}));
  timings.calls.clear();
  engine.Step(0.02f);
  EXPECT_TRUE(timings.calls.empty());
  EXPECT_EQ(FrameTimingSink(), nullptr);
}
