// The animator facade's one-shot callbacks: a pending throw blocks hit, punch, kick, shot and a
// new throw until its clip's event, each event runs its callback once, and nothing stays pending
// for good when the clip never gets there.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterAnimator.h"

namespace bonebox {
namespace {

// The event points at a static copy, so it stays valid after the argument is gone. Each call
// overwrites that copy, so an event has to be used before the next one is made.
engine::AnimationEvent EventOf(const std::string& text) {
  static std::string held;
  held = text;
  engine::AnimationEvent e;
  e.stringParameter = &held;
  return e;
}

class AnimatorTest : public ::testing::Test {
 protected:
  engine::Engine _engine;
  // The initializer uses _engine, so the engine has to stay declared above this member.
  CharacterAnimator* _animator = _engine.CreateGameObject("Animated")->AddComponent<CharacterAnimator>();
};

TEST_F(AnimatorTest, ASecondThrowKeepsTheFirstAndTheEventRunsItOnce) {
  int first = 0, second = 0;
  _animator->Throw([&] { ++first; });
  // The second throw is dropped, not queued: the first event runs the first callback and the
  // second event finds nothing left to run.
  _animator->Throw([&] { ++second; });
  _animator->TriggerEvent(EventOf(CharacterAnimator::kThrowEvent));
  _animator->TriggerEvent(EventOf(CharacterAnimator::kThrowEvent));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(_animator->ThrowPending());
}

TEST_F(AnimatorTest, AHitWhileAThrowIsPendingIsIgnored) {
  int hits = 0;
  _animator->Throw([] {});
  _animator->Hit([&] { ++hits; }, nullptr);
  _animator->TriggerEvent(EventOf(CharacterAnimator::kStartHitEvent));
  EXPECT_EQ(hits, 0);
  _animator->TriggerEvent(EventOf(CharacterAnimator::kThrowEvent));
  // The refused hit was not kept for later; it takes a new request after the throw's event to
  // bring the count to 1.
  _animator->Hit([&] { ++hits; }, nullptr);
  _animator->TriggerEvent(EventOf(CharacterAnimator::kStartHitEvent));
  EXPECT_EQ(hits, 1);
}

TEST_F(AnimatorTest, AnEventWithoutAPendingCallbackOnlyRaisesTheEvent) {
  int raised = 0;
  _animator->AnimatorEvent.Subscribe([&](const engine::AnimationEvent&) { ++raised; });
  int ended = 0;
  // Only the end callback counts. It runs on the first end event although no start event came
  // before it, and the second end event is merely raised.
  _animator->Hit([] {}, [&] { ++ended; });
  _animator->TriggerEvent(EventOf(CharacterAnimator::kEndHitEvent));
  _animator->TriggerEvent(EventOf(CharacterAnimator::kEndHitEvent));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(raised, 2);
}

TEST_F(AnimatorTest, AThrowWhoseClipNeverEndsIsDroppedAfterTheTimeout) {
  _animator->Throw([] {});
  // 100 steps of 0.02 are 2 seconds, and the second loop brings the total to 4, so the timeout has
  // to fall between the two.
  for (int i = 0; i < 100; ++i) _engine.Step(0.02f);
  EXPECT_TRUE(_animator->ThrowPending()) << "two seconds are within the clip's time";
  for (int i = 0; i < 100; ++i) _engine.Step(0.02f);
  EXPECT_FALSE(_animator->ThrowPending()) << "the character could never hit, punch, kick or throw again";
  int hits = 0;
  // A hit that lands shows that the dropped throw no longer blocks other actions.
  _animator->Hit([&] { ++hits; }, nullptr);
  _animator->TriggerEvent(EventOf(CharacterAnimator::kStartHitEvent));
  EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace bonebox
