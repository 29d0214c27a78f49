#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Task.h"

using namespace engine;
using namespace enginetest;

namespace {

class Host : public Component {};

Sequence Ticker(std::vector<std::string>& log, float seconds) {
  log.push_back("begin");
  co_await WaitForSeconds(seconds);
  log.push_back("after wait");
  co_await NextFrame{};
  log.push_back("next frame");
}

Sequence Forever(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame{};
  }
}

Sequence Inner(std::vector<std::string>& log) {
  log.push_back("inner");
  co_await NextFrame{};
  log.push_back("inner done");
}

Sequence Outer(std::vector<std::string>& log) {
  log.push_back("outer");
  co_await Inner(log);
  log.push_back("outer done");
}

Sequence AwaitTask(Task<int> task, int& out) {
  out = co_await task;
}

Sequence RealTime(bool& done) {
  co_await WaitForSecondsRealtime(0.1f);
  done = true;
}

}  // namespace

TEST(Sequences, RunToFirstAwaitThenWakeOnTheirFrame) {
  Engine engine;
  Host* host = engine.CreateGameObject("h")->AddComponent<Host>();
  std::vector<std::string> log;
  host->StartSequence(Ticker(log, 0.05f));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(log.size(), 1u);
  engine.Step(0.02f);
  EXPECT_EQ(log.back(), "after wait");
  engine.Step(0.02f);
  EXPECT_EQ(log.back(), "next frame");
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);
}

TEST(Sequences, ScaledWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
  Engine engine;
  engine.time().timeScale = 0;
  Host* host = engine.CreateGameObject("h")->AddComponent<Host>();
  std::vector<std::string> log;
  bool realDone = false;
  host->StartSequence(Ticker(log, 0.01f));
  host->StartSequence(RealTime(realDone));
  for (int i = 0; i < 20; ++i) engine.Step(0.02f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(realDone);
}

TEST(Sequences, StopWithHostDeactivationOrDestructionButNotDisable) {
  Engine engine;
  GameObject* o = engine.CreateGameObject("h");
  Host* host = o->AddComponent<Host>();
  int counter = 0;
  host->StartSequence(Forever(counter));
  host->SetEnabled(false);
  engine.Step(0.02f);
  EXPECT_EQ(counter, 2);  // a disabled host keeps its sequences
  o->SetActive(false);
  engine.Step(0.02f);
  EXPECT_EQ(counter, 2);
  o->SetActive(true);
  host->SetEnabled(true);
  SequenceHandle h = host->StartSequence(Forever(counter));
  EXPECT_TRUE(host->IsSequenceRunning(h));
  engine.Destroy(o);
  engine.Step(0.02f);  // it still ticks in the frame of the destroy
  const int afterDestroy = counter;
  engine.Step(0.02f);
  EXPECT_EQ(counter, afterDestroy);
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);
}

TEST(Sequences, StopOneAndNestedSequences) {
  Engine engine;
  Host* host = engine.CreateGameObject("h")->AddComponent<Host>();
  int counter = 0;
  SequenceHandle h = host->StartSequence(Forever(counter));
  host->StopSequence(h);
  engine.Step(0.02f);
  EXPECT_EQ(counter, 1);

  std::vector<std::string> log;
  host->StartSequence(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
  engine.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST(Sequences, AwaitATaskAndDropTheContinuationWhenTheHostDies) {
  Engine engine;
  GameObject* o = engine.CreateGameObject("h");
  Host* host = o->AddComponent<Host>();
  TaskCompletionSource<int> source;
  int result = 0;
  host->StartSequence(AwaitTask(source.GetTask(), result));
  engine.Step(0.02f);
  source.SetResult(42);
  EXPECT_EQ(result, 42);

  TaskCompletionSource<int> late;
  int lateResult = 0;
  host->StartSequence(AwaitTask(late.GetTask(), lateResult));
  engine.Destroy(o);
  engine.Step(0.02f);
  late.SetResult(7);  // the host is gone: nothing resumes
  EXPECT_EQ(lateResult, 0);
}

namespace {
Task<int> Doubled(Task<int> input) { co_return 2 * co_await input; }
Task<int> Failing() {
  throw std::runtime_error("broken");
  co_return 0;
}
}  // namespace

TEST(Tasks, ChainCompleteInlineAndCarryErrors) {
  Engine engine;
  TaskCompletionSource<int> source;
  Task<int> doubled = Doubled(source.GetTask());
  EXPECT_FALSE(doubled.IsCompleted());
  source.SetResult(21);
  ASSERT_TRUE(doubled.IsCompletedSuccessfully());
  EXPECT_EQ(doubled.Result(), 42);
  EXPECT_EQ(Doubled(Task<int>::FromResult(5)).Result(), 10);

  Task<int> failing = Doubled(Failing());
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_EQ(failing.ErrorMessage(), "broken");
}

TEST(Tasks, ThenRunsWithTheTaskOnceItEndsAndAnAbandonedTaskFreesItsContinuation) {
  auto token = std::make_shared<int>(0);  // counts the continuations that still hold it
  int seen = 0;
  {
    TaskCompletionSource<int> source;
    source.GetTask().Then([&seen, token](const Task<int>& t) { seen = t.Result(); });
    source.SetResult(7);
  }
  EXPECT_EQ(seen, 7) << "the continuation gets the ended task even though nobody else kept it";
  {
    TaskCompletionSource<int> never;
    never.GetTask().Then([token](const Task<int>&) {});
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1) << "a task that never ends does not keep itself alive through its continuation";
}

TEST(MainThreadQueue, WorkersHandBackThroughTheQueue) {
  Engine engine;
  TaskCompletionSource<std::string> source;
  std::thread worker([&] { engine.mainThread().Post([&] { source.SetResult("loaded"); }); });
  worker.join();
  EXPECT_FALSE(source.IsCompleted());
  engine.Step(0.016f);
  EXPECT_EQ(source.GetTask().Result(), "loaded");
}
