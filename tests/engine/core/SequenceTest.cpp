/*
 * Checks coroutines in two forms: sequences, which a component hosts and the engine resumes frame
 * by frame, and tasks, which resume their awaiters when a TaskCompletionSource gets its result.
 * Both run at once up to their first unfinished await. Much of the file is about what happens when
 * the host, the owner or the producer goes away first: the suspended frame is freed and its
 * remaining code does not run. References passed to a coroutine stay in use across its awaits, so
 * the tests declare those locals outside it.
 */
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

// Counts once when started and once for each frame it is resumed, so the counter shows how long it
// was kept running.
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
  // Inner starts inside this await, and Outer goes on in the same frame in which Inner ends.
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
  // Two steps make 0.04 s, short of the 0.05 s wait; the third reaches 0.06 s and wakes it.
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
  // Twenty frames give 0.4 s of real time, well past the 0.1 s wait, while scaled time stays at
  // zero and the other sequence never gets beyond "begin".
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
  // One count from the start and one from the frame run with the host disabled.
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
  // The one count comes from StartSequence itself, which runs the body up to its first await.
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
  // Resumes the sequence inside this call, so the result is there without another Step.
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
// Given a finished input it completes before returning, and otherwise when the input does. An
// error in the input is rethrown by the await and ends this task as faulted too.
Task<int> Doubled(Task<int> input) { co_return 2 * co_await input; }
Task<int> Failing() {
  throw std::runtime_error("broken");
  // Never reached, but it makes this function a coroutine. Without it the exception would go
  // straight to the caller and not into the task.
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
    // The task returned by GetTask is a temporary, so the continuation cannot count on the caller
    // to keep it.
    source.GetTask().Then([&seen, token](const Task<int>& t) { seen = t.Result(); });
    source.SetResult(7);
  }
  EXPECT_EQ(seen, 7) << "the continuation gets the ended task even though nobody else kept it";
  {
    TaskCompletionSource<int> never;
    never.GetTask().Then([token](const Task<int>&) {});
    // One reference is the local token, the other the copy inside the waiting continuation.
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1) << "a task that never ends does not keep itself alive through its continuation";
}

TEST(MainThreadQueue, WorkersHandBackThroughTheQueue) {
  Engine engine;
  TaskCompletionSource<std::string> source;
  std::thread worker([&] { engine.mainThread().Post([&] { source.SetResult("loaded"); }); });
  // Joining first makes sure the callback is already queued, so the next check shows that queued
  // work waits for a Step and does not run on the worker.
  worker.join();
  EXPECT_FALSE(source.IsCompleted());
  engine.Step(0.016f);
  EXPECT_EQ(source.GetTask().Result(), "loaded");
}

namespace {
// Awaits `task`, then stops `other` (when set) and notes that it ran.
Sequence AwaitThenStop(Task<int> task, SequenceHandle* other, std::vector<std::string>& log, std::string name) {
  co_await task;
  log.push_back(name);
  if (other) Engine::Current().sequences().Stop(*other);
}
}  // namespace

TEST(Sequences, ASequenceStoppedByAnotherResumedFromTheSameTaskStaysStopped) {
  // The second awaiter's frame is freed by the stop; its continuation must not run into it
  // (AddressSanitizer reports the write when it does).
  Engine engine;
  Host* host = engine.CreateGameObject("h")->AddComponent<Host>();
  TaskCompletionSource<int> source;
  std::vector<std::string> log;
  SequenceHandle second;
  host->StartSequence(AwaitThenStop(source.GetTask(), &second, log, "first"));
  second = host->StartSequence(AwaitThenStop(source.GetTask(), nullptr, log, "second"));
  // Both sequences wait on this task. The first resumes, logs and stops the second, whose turn
  // would have come next.
  source.SetResult(1);
  engine.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);
}

namespace {
// A component whose member coroutine keeps `this` across an await, as windows building lists do.
class Builder : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  Task<int> Build(Task<int> input, std::shared_ptr<int> local) {
    // Ties the coroutine to this component before the first real wait. The code after that wait
    // uses members, which would be gone if it resumed after the component was freed.
    co_await OwnedBy(this);
    const int value = co_await input;
    log->push_back(gameObject().name() + " built " + std::to_string(value) + " with " + std::to_string(*local));
    co_return value;
  }
};

// Awaits another owned task: a cancelled inner task ends the outer one as cancelled too.
Task<int> Outer(Builder& builder, Task<int> input, std::shared_ptr<int> local) {
  co_await OwnedBy(&builder);
  co_return 1 + co_await builder.Build(std::move(input), std::move(local));
}
}  // namespace

// Covers an owner already freed when the input completes and one that is only marked for
// destruction in the same frame. In both cases the code after the await must not run and the outer
// task ends cancelled.
TEST(Tasks, AnOwnedCoroutineIsDroppedWhenItsOwnerGoesAndItsTaskEndsCancelled) {
  enum class Gone { Nothing, Object, Component, ObjectThisFrame };
  for (Gone gone : {Gone::Nothing, Gone::Object, Gone::Component, Gone::ObjectThisFrame}) {
    const int label = static_cast<int>(gone);
    Engine engine;
    GameObject* o = engine.CreateGameObject("window");
    Builder* builder = o->AddComponent<Builder>();
    std::vector<std::string> log;
    builder->log = &log;
    TaskCompletionSource<int> load;
    auto local = std::make_shared<int>(3);
    // The shared pointer is moved into the coroutines, leaving their frames as its only holders,
    // so this weak pointer expires just when the frames are freed.
    const std::weak_ptr<int> heldByTheFrames = local;
    Task<int> outer = Outer(*builder, load.GetTask(), std::move(local));
    if (gone == Gone::Object || gone == Gone::ObjectThisFrame) engine.Destroy(o);
    if (gone == Gone::Component) engine.Destroy(builder);
    if (gone != Gone::ObjectThisFrame) engine.Step(0.02f);  // a destroyed owner is freed now
    load.SetResult(5);
    if (gone == Gone::Nothing) {
      EXPECT_EQ(log, (std::vector<std::string>{"window built 5 with 3"}));
      ASSERT_TRUE(outer.IsCompletedSuccessfully());
      // Build returns the 5 it was given and Outer adds 1.
      EXPECT_EQ(outer.Result(), 6);
    } else {
      EXPECT_TRUE(log.empty()) << label;
      EXPECT_TRUE(outer.IsCanceled()) << label;
    }
    EXPECT_TRUE(heldByTheFrames.expired()) << label << ": the coroutine frames are freed";
  }
}

namespace {
Task<int> AwaitOnce(Task<int> input, std::shared_ptr<int> local, bool& ranOn) {
  const int value = co_await input;
  ranOn = true;
  co_return value + *local;
}
}  // namespace

// When the last copy of an uncompleted source goes, its task ends cancelled. Then continuations
// are called with that cancelled task, while coroutines awaiting it are freed without resuming.
TEST(Tasks, AProducerDroppedUncompletedFreesItsAwaitersWithoutResumingThem) {
  enum class Producer { LocalGoes, QueuedWithTheEngine };
  for (Producer producer : {Producer::LocalGoes, Producer::QueuedWithTheEngine}) {
    const int label = static_cast<int>(producer);
    // Held by pointer so that the test can destroy the engine, and the queue in it, before the
    // checks.
    auto engine = std::make_unique<Engine>();
    auto local = std::make_shared<int>(1);
    const std::weak_ptr<int> heldByTheFrame = local;
    bool ranOn = false;
    bool thenSawCancel = false;
    Task<int> task;
    {
      TaskCompletionSource<int> source;
      source.GetTask().Then([&](const Task<int>& t) { thenSawCancel = t.IsCanceled(); });
      task = AwaitOnce(source.GetTask(), std::move(local), ranOn);
      // The callback holds its own copy of the source, so the producer outlives this scope and
      // goes only when the queue is destroyed with the callback still unrun.
      if (producer == Producer::QueuedWithTheEngine) engine->mainThread().Post([source]() mutable { source.SetResult(2); });
    }
    if (producer == Producer::QueuedWithTheEngine) {
      EXPECT_FALSE(heldByTheFrame.expired()) << label << ": the queued callback can still complete it";
      engine.reset();
    }
    EXPECT_TRUE(heldByTheFrame.expired()) << label << ": the suspended frame is freed";
    EXPECT_FALSE(ranOn) << label;
    EXPECT_TRUE(task.IsCanceled()) << label;
    EXPECT_TRUE(thenSawCancel) << label;
  }
}
