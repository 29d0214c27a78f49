// A component may take itself off the fixed step while it has nothing to do and come back later.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Counts its fixed ticks; `onTick` lets a test act from inside the iteration.
class Ticker : public Component {
 public:
  int ticks = 0;
  std::function<void()> onTick;
  void FixedUpdate() override {
    ++ticks;
    if (onTick) onTick();
  }
};

constexpr float kStep = 0.02f;  // one fixed step per frame

Ticker* AddTicker(Engine& engine, const char* name) {
  return static_cast<Ticker*>(engine.CreateGameObject(name)->AttachComponent(std::make_unique<Ticker>()));
}

}  // namespace

TEST(FixedStepLeave, ALeftComponentIsSkippedUntilItRejoinsAndThenTicksOncePerStep) {
  Engine engine;
  Ticker* t = AddTicker(engine, "t");
  engine.Step(kStep);
  ASSERT_EQ(t->ticks, 1);

  t->LeaveFixedUpdate();
  EXPECT_FALSE(t->InFixedUpdate());
  for (int i = 0; i < 3; ++i) engine.Step(kStep);
  EXPECT_EQ(t->ticks, 1);

  t->RejoinFixedUpdate();
  t->RejoinFixedUpdate();  // a second rejoin adds nothing
  EXPECT_TRUE(t->InFixedUpdate());
  for (int i = 0; i < 3; ++i) engine.Step(kStep);
  EXPECT_EQ(t->ticks, 4);

  // Leaving and rejoining between two steps keeps one place on the list.
  t->LeaveFixedUpdate();
  t->RejoinFixedUpdate();
  engine.Step(kStep);
  EXPECT_EQ(t->ticks, 5);
}

TEST(FixedStepLeave, LeavingAndRejoiningFromInsideTheStepIsSafe) {
  struct Case {
    const char* what;
    bool leave;
    bool rejoin;
    bool selfAct;  // the later component acts on itself instead of the earlier one acting on it
    int laterTicksThisStep;
    int laterTicksAfterTwoMore;
  };
  const Case cases[] = {
      {"an earlier component takes a later one off", true, false, false, 0, 0},
      {"an earlier component takes a later one off and back", true, true, false, 1, 3},
      {"a component leaves from its own tick", true, false, true, 1, 1},
      {"a component leaves and rejoins in its own tick", true, true, true, 1, 3},
  };
  for (const Case& c : cases) {
    Engine engine;
    Ticker* earlier = AddTicker(engine, "earlier");
    Ticker* later = AddTicker(engine, "later");
    engine.Step(kStep);
    ASSERT_EQ(later->ticks, 1) << c.what;
    later->ticks = 0;

    bool acted = false;
    auto act = [&] {
      if (acted) return;
      acted = true;
      if (c.leave) later->LeaveFixedUpdate();
      if (c.rejoin) later->RejoinFixedUpdate();
    };
    (c.selfAct ? later : earlier)->onTick = act;
    engine.Step(kStep);
    EXPECT_EQ(later->ticks, c.laterTicksThisStep) << c.what;
    engine.Step(kStep);
    engine.Step(kStep);
    EXPECT_EQ(later->ticks, c.laterTicksAfterTwoMore) << c.what;
    EXPECT_EQ(earlier->ticks, 4) << c.what;
  }
}

TEST(FixedStepLeave, ARejoinDuringTheStepOfAComponentAlreadyOffStartsFromTheNextStep) {
  Engine engine;
  Ticker* earlier = AddTicker(engine, "earlier");
  Ticker* later = AddTicker(engine, "later");
  later->LeaveFixedUpdate();
  engine.Step(kStep);
  engine.Step(kStep);  // compacted off the list by now
  ASSERT_EQ(later->ticks, 0);

  earlier->onTick = [&] { later->RejoinFixedUpdate(); };
  engine.Step(kStep);
  EXPECT_EQ(later->ticks, 0);
  earlier->onTick = nullptr;
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_EQ(later->ticks, 2);
}

TEST(FixedStepLeave, DisabledAndDestroyedComponentsAreNeverCalledByARejoin) {
  Engine engine;
  Ticker* off = AddTicker(engine, "off");
  Ticker* doomed = AddTicker(engine, "doomed");
  Ticker* killer = AddTicker(engine, "killer");
  engine.Step(kStep);
  off->LeaveFixedUpdate();
  doomed->LeaveFixedUpdate();
  int doomedCalls = 0;
  doomed->onTick = [&doomedCalls] { ++doomedCalls; };
  engine.Step(kStep);

  off->SetEnabled(false);
  off->RejoinFixedUpdate();
  // Destroyed later in the step it rejoined in, before the list reaches it again.
  killer->onTick = [&] {
    doomed->RejoinFixedUpdate();
    engine.Destroy(&doomed->gameObject());
    doomed->RejoinFixedUpdate();
    killer->onTick = nullptr;
  };
  for (int i = 0; i < 3; ++i) engine.Step(kStep);
  EXPECT_EQ(off->ticks, 1);
  EXPECT_EQ(doomedCalls, 0);

  off->SetEnabled(true);
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_EQ(off->ticks, 3);
}
