/*
 * Plays tweens on a real engine, stepped by hand with chosen frame times, and checks the values
 * and callbacks that come out. The fixture owns the engine, one object to move, a float to tween
 * and a journal that callbacks append to. A test starts tweens, advances time with Steps and
 * compares the state with what the elapsed time should give. Single tweens come first, then loops,
 * callbacks, lifetime and clocks, and after them sequences, rotations, punches and shakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Euler.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTweener.h"

namespace engine {
namespace {

// Ten of these frames make up the one second that many of the tweens here last.
constexpr float kDt = 0.1f;

class TweenTest : public ::testing::Test {
 protected:
  void Steps(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Declared before the engine: its teardown may still raise callbacks that write here.
  std::vector<std::string> journal;
  // FloatTo's lambdas reach this through the fixture, so like the journal it is declared before
  // the engine and outlives it.
  float value = 0;
  Engine engine;
  // Initialised from the engine, so it has to be declared after it.
  Transform& box = engine.CreateGameObject("box")->transform();

  // The start is not passed in: the tween reads it through the getter when it begins to play,
  // which is why several of these can follow one another on the same float.
  Tween FloatTo(float to, float seconds) {
    return To<float>([this] { return value; }, [this](float v) { value = v; }, to, seconds);
  }
};

TEST_F(TweenTest, MoveEasesOutQuadByDefaultAndLandsExactly) {
  Move(box, Vector3(10, 0, 0), 1.0f);
  Steps(5);
  EXPECT_NEAR(box.position().x, 7.5f, 1e-4f);  // OutQuad at half time
  Steps(5);
  EXPECT_FLOAT_EQ(box.position().x, 10);
}

// After 1.0 s the tween has played 0.5 s of its second, from 0.5 towards 1: 0.5 + 0.5 * 0.5 =
// 0.75. A start read at creation would give 0.5 instead.
TEST_F(TweenTest, DelayHoldsTheStartAndReadsItWhenLeavingTheDelay) {
  FloatTo(1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  value = 0.5f;  // changed during the delay: the tween starts from here
  Steps(5);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Steps(5);
  EXPECT_NEAR(value, 0.75f, 1e-5f);
}

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  // Finite cases may run past their last loop, to check the value the tween is left with.
  int frames;  // of 0.1 s, loop length 1 s, linear 0 -> 1
  float expected;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Thirteen frames are 1.3 s, or 0.3 into the second loop: Restart gives 0.3 and Yoyo, running
// back, 0.7. Incremental adds each loop to the one before, so 2.5 loops give 2.5. A finished Yoyo
// rests at the start after an even number of loops and at the end after an odd one.
TEST_P(TweenLoopTest, ValueAfterFrames) {
  const LoopCase& c = GetParam();
  FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
  Steps(c.frames);
  EXPECT_NEAR(value, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{"restart_second_loop", LoopType::Restart, 3, 13, 0.3f},
                                           LoopCase{"restart_done", LoopType::Restart, 2, 25, 1.0f},
                                           LoopCase{"yoyo_coming_back", LoopType::Yoyo, 2, 13, 0.7f},
                                           LoopCase{"yoyo_ends_at_start", LoopType::Yoyo, 2, 25, 0.0f},
                                           LoopCase{"yoyo_odd_ends_at_end", LoopType::Yoyo, 3, 40, 1.0f},
                                           LoopCase{"incremental", LoopType::Incremental, 3, 25, 2.5f},
                                           LoopCase{"endless", LoopType::Restart, -1, 104, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompleteAndKillCallbacks) {
  Tween a = FloatTo(1, 1).OnComplete([&] { journal.push_back("a complete"); }).OnKill([&] {
    journal.push_back("a kill");
  });
  Tween b = FloatTo(1, 1).OnComplete([&] { journal.push_back("b complete"); }).OnKill([&] {
    journal.push_back("b kill");
  });
  Tween c = FloatTo(1, 1).OnComplete([&] { journal.push_back("c complete"); });
  // A plain Kill stops the tween where it is and raises only the kill callback.
  a.Kill();
  // False silences the complete callback, but the value still jumps to the end and the kill
  // callback is still raised.
  b.Complete(false);
  // True completes the tween before killing it, so its complete callback is heard.
  c.Kill(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a kill", "b kill", "c complete"}));
  EXPECT_FALSE(a.IsActive());
  EXPECT_FLOAT_EQ(value, 1);  // b and c jumped to their end
}

TEST_F(TweenTest, FinishingRaisesCompleteThenKillOnce) {
  FloatTo(1, 0.3f).OnComplete([&] { journal.push_back("complete"); }).OnKill([&] {
    journal.push_back("kill");
  });
  // The tween ends after about three steps; the others would show a callback raised twice or a
  // tween left in the manager.
  Steps(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

// An endless loop has no end to jump to, so Complete leaves it playing.
TEST_F(TweenTest, CompleteDoesNothingToAnEndlessLoop) {
  Tween t = FloatTo(1, 1).SetLoops(-1);
  Steps(2);
  t.Complete();
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, KillAllOnATargetLeavesOthersPlaying) {
  Transform& other = engine.CreateGameObject("other")->transform();
  Tween a = Move(box, Vector3(1), 1);
  Tween b = Scale(box, Vector3(2), 1);
  Tween c = Move(other, Vector3(1), 1);
  // True completes the tweens as they are killed, so the scale lands on 2, and the result is the
  // number of tweens killed.
  EXPECT_EQ(TweenManager::Current().KillAll(box, true), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(box.localScale(), Vector3(2));
}

// Losing the target is neither a completion nor a kill: the tween goes inactive and the journal
// stays empty.
TEST_F(TweenTest, DiesWithItsTargetWithoutCallbacks) {
  Tween t = Move(box, Vector3(1), 1).OnComplete([&] { journal.push_back("complete"); }).OnKill([&] {
    journal.push_back("kill");
  });
  Steps(2);
  engine.Destroy(&box.gameObject());
  Steps(2);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, IndependentRunsAtTimeScaleZeroAndNormalWaits) {
  Time::SetTimeScale(0);
  Tween normal = Move(box, Vector3(1, 0, 0), 0.5f);
  float real = 0;
  // The lambdas hold a local that goes away before the engine does, so this tween must finish
  // within the test; six steps of 0.1 s cover its 0.5 s.
  To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f).SetUpdate(TweenUpdate::Independent);
  Steps(6);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FLOAT_EQ(box.position().x, 0);
  EXPECT_TRUE(normal.IsActive());
}

// One physics step of 0.02 s is a fifth of the 0.1 s tween, hence 0.2. The later 0.01 s frame is
// too short for another step, so the value stays.
TEST_F(TweenTest, FixedTweensAdvanceByPhysicsSteps) {
  FloatTo(1, 0.1f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Fixed);
  engine.Step(0.02f);  // exactly one step
  EXPECT_NEAR(value, 0.2f, 1e-5f);
  engine.Step(0.01f);  // no step this frame
  EXPECT_NEAR(value, 0.2f, 1e-5f);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacksInOrder) {
  TweenSequence s = TweenSequence::Create();
  // The moves run from 0 to 1 s together with the scale, the interval to 1.5 s and the last move
  // to 2.5 s. Callbacks take no time of their own.
  s.AppendCallback([&] { journal.push_back("start"); })
      .Append(LocalMove(box, Vector3(1, 0, 0), 1).SetEase(Ease::Linear))
      .Join(Scale(box, Vector3(3), 1).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { journal.push_back("after interval"); })
      .Append(LocalMove(box, Vector3(1, 2, 0), 1).SetEase(Ease::Linear))
      .OnComplete([&] { journal.push_back("complete"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Steps(5);
  EXPECT_NEAR(box.localPosition().x, 0.5f, 1e-4f);
  // Halfway from 1 to 3.
  EXPECT_NEAR(box.localScale().x, 2.0f, 1e-4f);
  EXPECT_EQ(journal, std::vector<std::string>{"start"});
  Steps(15);  // 2.0 s
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "after interval"}));
  // At 2.0 s the last move is 0.5 s in, halfway from 0 to 2.
  EXPECT_NEAR(box.localPosition().y, 1.0f, 1e-4f);
  Steps(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "after interval", "complete"}));
  EXPECT_EQ(box.localPosition(), Vector3(1, 2, 0));
}

// Both tweens write the same float. Rewinding the second puts back 1 and rewinding the first puts
// back 0, so the first must be rewound last for the new loop to begin at 0.
TEST_F(TweenTest, RestartingSequenceRewindsLaterTweensFirst) {
  TweenSequence s = TweenSequence::Create();
  s.Append(FloatTo(1, 1).SetEase(Ease::Linear)).Append(FloatTo(2, 1).SetEase(Ease::Linear)).SetLoops(2);
  Steps(23);  // 0.3 s into the second loop
  EXPECT_NEAR(value, 0.3f, 1e-4f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
  TweenSequence s = TweenSequence::Create();
  s.Append(FloatTo(1, 1).SetEase(Ease::Linear))
      .Append(FloatTo(2, 1).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // The second tween started from the 1 the first one left, so halfway back through it the value
  // is 1.5; had it started from 0, this would be 1.
  Steps(25);  // 0.5 s back from the end
  EXPECT_NEAR(value, 1.5f, 1e-4f);
  Steps(15);
  EXPECT_NEAR(value, 0.0f, 1e-4f);
}

TEST_F(TweenTest, SequenceDiesWithItsTargetAndStopsMovingChildren) {
  Transform& other = engine.CreateGameObject("other")->transform();
  GameObject* owner = engine.CreateGameObject("trap");
  TweenSequence s = TweenSequence::Create();
  // The sequence is tied to an object that its child tween does not move, so the child's own
  // target is still alive when the sequence dies.
  s.Append(Move(other, Vector3(10, 0, 0), 1)).SetTarget(owner);
  Steps(2);
  engine.Destroy(owner);
  Steps(1);
  // Read after the step that follows the destruction; from here on the position must not change.
  const float x = other.position().x;
  Steps(3);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(other.position().x, x);
}

// After 1.2 s the turn is 360 + 72 degrees, which reads as 72. FastBeyond360 keeps the full
// circle, where the shortest way from 0 to 360 would be no turn at all.
TEST_F(TweenTest, EndlessIncrementalTurnAboutZ) {
  LocalRotate(box, Vector3(0, 0, 360), 1, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  Steps(12);
  EXPECT_NEAR(box.localEulerAngles().z, 72, 1e-2f);
}

TEST_F(TweenTest, ShortestRotationReachesTarget) {
  Rotate(box, Vector3(0, 90, 0), 1);
  Steps(10);
  const Vector3 forward = box.forward();
  EXPECT_NEAR(forward.x, 1, 1e-4f);
  EXPECT_NEAR(forward.z, 0, 1e-4f);
}

TEST_F(TweenTest, PunchWithoutVibratoOrElasticityIsOneOutAndBack) {
  PunchScale(box, Vector3(1), 1, 0, 0);
  float peak = 1;
  float previous = 1;
  int turns = 0;
  bool rising = true;
  for (int i = 0; i < 20; ++i) {
    engine.Step(0.05f);
    const float s = box.localScale().x;
    EXPECT_GE(s, 1 - 1e-5f);
    // The first fall ends the rise. Any later rise beyond rounding noise counts as a further turn,
    // so a single out and back leaves the count at 1.
    if (rising && s < previous) {
      rising = false;
      ++turns;
    } else if (!rising && s > previous + 1e-6f) {
      ++turns;
    }
    peak = std::max(peak, s);
    previous = s;
  }
  EXPECT_EQ(turns, 1);
  EXPECT_GT(peak, 1.3f);
  EXPECT_FLOAT_EQ(box.localScale().x, 1);
}

TEST_F(TweenTest, ShakeMovesAroundAndEndsAtStart) {
  box.SetLocalPosition(Vector3(5, 0, 0));
  ShakePosition(box);
  Steps(3);
  EXPECT_NE(box.localPosition(), Vector3(5, 0, 0));
  // With a strength of 1 on each axis the offset can be no longer than the diagonal, about 1.73.
  EXPECT_LE(glm::length(box.localPosition() - Vector3(5, 0, 0)), glm::length(Vector3(1)) + 1e-4f);
  Steps(8);
  EXPECT_EQ(box.localPosition(), Vector3(5, 0, 0));
}

// The second tween would also take just one step of 0.1 s, so a value of 1 after the first step
// shows that it did not advance in the run that created it.
TEST_F(TweenTest, TweenStartedFromACallbackWaitsForTheNextRun) {
  FloatTo(1, 0.1f).OnComplete([&] {
    To<float>([&] { return value; }, [&](float v) { value = v; }, 5, 0.1f).SetEase(Ease::Linear);
  });
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(value, 1);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(value, 5);
}

}  // namespace
}  // namespace engine
