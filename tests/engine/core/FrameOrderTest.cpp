/*
 * Checks how Engine::Step splits a frame into fixed steps and phases, and what components and
 * phase callbacks see on the way. Each test builds its own Engine, registers its callbacks or
 * components, then advances time by hand with Step, so the results depend on the deltas passed in
 * and not on a clock. Step counts rest on a fixed step of 0.02 s unless a test sets another.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using namespace enginetest;

namespace {
// PhysicsSimulate runs once per fixed step, so counting its calls counts the steps. The time scale
// is set before the first frame and so covers the whole run.
int CountSteps(float timeScale, float seconds, float frameDt) {
  Engine engine;
  engine.time().timeScale = timeScale;
  int steps = 0;
  engine.AddPhaseCallback(FramePhase::PhysicsSimulate, [&] { ++steps; });
  // Adding 0.5 rounds to the nearest frame count. A bare cast could lose a frame when the division
  // lands just under a whole number.
  const int frames = static_cast<int>(seconds / frameDt + 0.5f);
  for (int i = 0; i < frames; ++i) engine.Step(frameDt);
  return steps;
}
}  // namespace

// Sixty frames of 1/60 s at scale 0.5 add up to 0.5 s of scaled time, which is 25 steps of 0.02 s.
TEST(FrameOrder, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    int expected;
  };
  for (Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.0f, 0}}) {
    EXPECT_EQ(CountSteps(c.scale, 1.0f, 1.0f / 60), c.expected) << "time scale " << c.scale;
  }
}

TEST(FrameOrder, CatchUpIsCappedAtAThirdOfASecond) {
  Engine engine;
  int steps = 0;
  engine.AddPhaseCallback(FramePhase::PhysicsSimulate, [&] { ++steps; });
  engine.Step(5.0f);  // a long hitch
  EXPECT_EQ(steps, 16);  // 1/3 s of 0.02 s steps
  EXPECT_NEAR(engine.time().time, 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 5.0, 1e-6);
}

TEST(FrameOrder, PhasesRunInOrderWithComponentTicks) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* o = engine.CreateGameObject("o");
  Recorder* r = AddRecorder(o, j, "o");
  r->tickFixed = true;
  // The name is captured by value because the stored callback runs after hook has returned.
  auto hook = [&](FramePhase p, const char* name) { engine.AddPhaseCallback(p, [&j, name] { j.push_back(name); }); };
  hook(FramePhase::Input, "Input");
  hook(FramePhase::PhysicsPreStep, "PreStep");
  hook(FramePhase::PhysicsSimulate, "Simulate");
  hook(FramePhase::PhysicsPostStep, "Contacts");
  hook(FramePhase::Animation, "Animation");
  hook(FramePhase::LateFrame, "LateFrame");
  hook(FramePhase::AfterSteppedFrame, "AfterStep");
  hook(FramePhase::Render, "Render");
  hook(FramePhase::EndOfFrame, "EndOfFrame");
  j.clear();
  engine.Step(0.02f);
  EXPECT_EQ(j, (Journal{"Input", "o.Start", "o.FixedUpdate", "PreStep", "Simulate", "Contacts", "o.Update", "Animation",
                        "o.LateUpdate", "LateFrame", "AfterStep", "Render", "EndOfFrame"}));
  // A frame without a step skips the step-dependent phase.
  j.clear();
  // The first frame used up its 0.02 s in one step, so 0.001 s is too little for another.
  engine.Step(0.001f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "AfterStep"), 0);
}

// A frame of 0.03 s holds three steps of 0.01 s. Time::deltaTime() gives the step length inside
// them and the whole frame's length again by the Animation phase.
TEST(FrameOrder, DeltaReadsTheStepInsideFixedUpdate) {
  Engine engine;
  engine.time().fixedDeltaTime = 0.01f;
  std::vector<float> deltas;
  engine.AddPhaseCallback(FramePhase::PhysicsSimulate, [&] { deltas.push_back(Time::deltaTime()); });
  float frameDelta = 0;
  engine.AddPhaseCallback(FramePhase::Animation, [&] { frameDelta = Time::deltaTime(); });
  engine.Step(0.03f);
  ASSERT_EQ(deltas.size(), 3u);
  EXPECT_FLOAT_EQ(deltas[0], 0.01f);
  EXPECT_FLOAT_EQ(frameDelta, 0.03f);
}

// An added callback waits for the next frame, but a removed one is already skipped in the frame
// that removes it: "second" never runs, although it was still due after "first".
TEST(FrameOrder, PhaseCallbacksAddedOrRemovedWhileTheirPhaseRunsTakeEffectNextFrame) {
  Engine engine;
  std::vector<std::string> calls;
  uint64_t second = 0;
  engine.AddPhaseCallback(FramePhase::LateFrame, [&] {
    calls.push_back("first");
    // Order -10 puts "added" ahead of "first" in the second frame. The log then holds three
    // entries when this check runs, so nothing is added twice.
    if (calls.size() == 1) engine.AddPhaseCallback(FramePhase::LateFrame, [&] { calls.push_back("added"); }, -10);
    engine.RemovePhaseCallback(second);
  });
  second = engine.AddPhaseCallback(FramePhase::LateFrame, [&] { calls.push_back("second"); }, 5);
  engine.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  engine.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added", "first"}));
}

namespace {
// Switches another component on from its own fixed tick.
class FixedEnabler : public Component {
 public:
  Component* other = nullptr;
  void FixedUpdate() override {
    if (other) other->SetEnabled(true);
    // Cleared so that later steps do not switch the component on again.
    other = nullptr;
  }
};
}  // namespace

TEST(FrameOrder, AComponentEnabledDuringAStepStartsBeforeTheNextStepTicksIt) {
  // Enabled by another component's FixedUpdate, or by a contact callback after the simulation.
  for (bool fromContact : {false, true}) {
    Journal j;
    Engine engine;
    Recorder* late = AddRecorder(engine.CreateGameObject("late"), j, "late");
    late->tickFixed = true;
    late->SetEnabled(false);
    bool enabledOnce = false;
    if (fromContact) {
      engine.AddPhaseCallback(FramePhase::PhysicsPostStep, [&] {
        // std::exchange returns the old flag, so only the first of the three steps enables the
        // component.
        if (!std::exchange(enabledOnce, true)) late->SetEnabled(true);
      });
    } else {
      engine.CreateGameObject("enabler")->AddComponent<FixedEnabler>()->other = late;
    }
    j.clear();
    // The first step does the enabling, so Start and FixedUpdate come with the second, and the
    // journal holds two fixed ticks and not three.
    engine.Step(0.06f);  // three steps in one frame
    EXPECT_EQ(j, (Journal{"late.OnEnable", "late.Start", "late.FixedUpdate", "late.FixedUpdate", "late.Update",
                          "late.LateUpdate"}))
        << (fromContact ? "from a contact" : "from FixedUpdate");
  }
}
