// The animation-event plumbing: a state's reactor reports once per pass through its state, at its
// set time or, for a pass cut short, on leaving; the providers pass every event on; the
// first-person arms land a pending hit once, at the swing's "ID_HIT".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/characters/AnimatorEventReactor.h"
#include "game/characters/AnimatorEventsProvider.h"
#include "game/characters/SimpleCharacterAnimator.h"
#include "game/characters/fpp/FPPAnimator.h"

namespace bonebox {
namespace {

// The event keeps a pointer to the caller's string, not a copy, so the string has to outlive every
// use of the event. A temporary such as the one in Event(std::string(FPPAnimator::HIT_ID)) is
// enough, because it lives until that whole call returns.
engine::AnimationEvent EventOf(const std::string& text) {
  engine::AnimationEvent e;
  e.stringParameter = &text;
  e.weight = 1;
  return e;
}

class AnimatorEventReactorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animator = _engine.CreateGameObject("Animated")->AddComponent<engine::Animator>();
    _token = reactor.EventHappened.Subscribe([this](AnimatorEventReactor* who) {
      EXPECT_EQ(who, &reactor);
      ++reports;
    });
  }
  void Enter() { reactor.OnStateEnter(*animator, State(0), 0); }
  void At(float normalizedTime) { reactor.OnStateUpdate(*animator, State(normalizedTime), 0); }
  // The exit passes normalized time 1 even when the last update was at 0.3, so a pass counts as
  // cut short here because no update reached the set time, not because of the time given on exit.
  void Leave() { reactor.OnStateExit(*animator, State(1), 0); }
  static engine::AnimatorStateInfo State(float normalizedTime) {
    engine::AnimatorStateInfo info;
    info.normalizedTime = normalizedTime;
    return info;
  }

  engine::Engine _engine;
  engine::Animator* animator = nullptr;
  AnimatorEventReactor reactor;
  int reports = 0;
  engine::SubscriptionToken _token{};
};

TEST_F(AnimatorEventReactorTest, ReportsOnceWhenItsTimeIsReached) {
  Enter();
  At(0.05f);
  EXPECT_EQ(reports, 0);
  At(0.1f);
  EXPECT_EQ(reports, 1) << "the default time, 0.1, counts as reached";
  // Both the later update and the exit find the pass already reported, so the count has to stay at
  // 1.
  At(0.5f);
  Leave();
  EXPECT_EQ(reports, 1) << "once per pass, not again on leaving";
}

TEST_F(AnimatorEventReactorTest, APassCutShortReportsOnLeaving) {
  // With the time set to 0.8 the update at 0.3 comes too early, so the single report can only come
  // from Leave.
  reactor.reactNormilizedTime = 0.8f;
  Enter();
  At(0.3f);
  Leave();
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(reactor.IsReacted()) << "ready for the next pass";
}

TEST_F(AnimatorEventReactorTest, EveryPassReportsAgain) {
  for (int pass = 1; pass <= 3; ++pass) {
    Enter();
    // 0.9 is past the default time of 0.1, so each pass reports here and not on leaving. If
    // leaving did not reset the reactor, the count would stay at 1 in the second pass.
    At(0.9f);
    Leave();
    EXPECT_EQ(reports, pass);
  }
}

TEST(AnimatorEventProviders, PassEveryEventOnToTheirListeners) {
  engine::Engine engine;
  engine::GameObject* object = engine.CreateGameObject("Animated");
  auto* provider = object->AddComponent<AnimatorEventsProvider>();
  auto* simple = object->AddComponent<SimpleCharacterAnimator>();
  std::vector<std::string> heard;
  // The casts give both pointers one type, which the braced list needs, and put both listeners on
  // the shared interface's event.
  for (IAnimatorEventsProvider* each : {static_cast<IAnimatorEventsProvider*>(provider), static_cast<IAnimatorEventsProvider*>(simple)})
    each->AnimatorEvent.Subscribe([&](const engine::AnimationEvent& e) { heard.push_back(e.text()); });
  const std::string stomp = "ID_STOMP", hit = "ID_HIT";
  provider->OnAnimationEvent(EventOf(stomp));
  simple->OnAnimationEvent(EventOf(hit));
  EXPECT_EQ(heard, (std::vector<std::string>{stomp, hit}));
}

class FPPAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arms = _engine.CreateGameObject("Arms")->AddComponent<FPPAnimator>();
    arms->AnimatorEvent.Subscribe([this](const engine::AnimationEvent&) { ++raised; });
  }
  void Event(const std::string& text) { arms->TriggerEvent(EventOf(text)); }

  engine::Engine _engine;
  FPPAnimator* arms = nullptr;
  int raised = 0;
};

TEST_F(FPPAnimatorTest, APendingHitLandsOnceAtTheSwingsHitEvent) {
  int landed = 0;
  // The callback is only stored here; it runs when the event carrying HIT_ID arrives.
  arms->Hit([&] { ++landed; });
  Event("ID_WHOOSH");
  EXPECT_EQ(landed, 0) << "only the hit event lands it";
  Event(std::string(FPPAnimator::HIT_ID));
  // The first hit event used up the callback, so this one lands nothing but is still raised: one
  // whoosh and two hits make 3.
  Event(std::string(FPPAnimator::HIT_ID));
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(arms->HitPending());
  EXPECT_EQ(raised, 3) << "every event is passed on";
}

TEST_F(FPPAnimatorTest, AHitEventWithNothingPendingOnlyPassesOn) {
  // No callback is stored at this point, so the event has to be passed on without calling one.
  Event(std::string(FPPAnimator::HIT_ID));
  EXPECT_EQ(raised, 1);
}

TEST_F(FPPAnimatorTest, ANewSwingReplacesThePendingOne) {
  int first = 0, second = 0;
  arms->Hit([&] { ++first; });
  // The newer callback overwrites the stored one, so the single hit event runs second and first is
  // lost.
  arms->Hit([&] { ++second; });
  Event(std::string(FPPAnimator::HIT_ID));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace bonebox
