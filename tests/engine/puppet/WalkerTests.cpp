// The humanoid walking on its locomotion clips, the way a character controller drives it: at a
// low frame rate it keeps its feet, pushed over it comes to rest and stands up again, and after
// either get-up it walks on.
#include <algorithm>
#include <ostream>
#include <string>

#include "engine/animation/AnimatorHash.h"
#include "tests/engine/puppet/HumanoidFixture.h"

namespace puppet_test {
namespace {

constexpr int kForward = AnimatorHash("Forward");
constexpr float kWalk = 0.5f;
// How a locomotion driver eases "Forward": 2 units per second, a long frame easing no farther
// than a 1/30 s one (a jump from idle to a stride would knock the feet out by itself).
constexpr float kEaseRate = 2;
constexpr float kLongestEaseStep = 1.0f / 30;

class Walker : public HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    human.animator->SetApplyRootMotion(true);
  }
  // One frame of `dt`: walks on while balanced, stops at once while off balance.
  void Frame(float dt) {
    const float goal = State() == 0 ? walk : 0.0f;
    forward = State() == 0 ? std::clamp(goal, forward - kEaseRate * std::min(dt, kLongestEaseStep),
                                        forward + kEaseRate * std::min(dt, kLongestEaseStep))
                           : 0.0f;
    human.animator->SetFloat(kForward, forward);
    engine.Step(dt);
  }
  // Frames of `dt` until `done` holds or `seconds` pass; whether it held.
  template <class F>
  bool FramesUntil(float dt, float seconds, F done) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
      Frame(dt);
      if (done()) return true;
    }
    return false;
  }
  // Frames of `dt` for `seconds`.
  void Frames(float dt, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) Frame(dt);
  }
  // Frames of `dt` for `seconds`; the time it first lost balance, or a negative number.
  float FramesBalanced(float dt, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
      Frame(dt);
      if (State() != 0) return static_cast<float>(i + 1) * dt;
    }
    return -1;
  }
  void Push(int muscle, const Vector3& impulse) {
    Rigidbody& body = human.body(muscle);
    body.GetComponent<MuscleCollisionBroadcaster>()->Hit(1e5f, impulse, body.worldCenterOfMass());
  }

  float walk = kWalk;
  float forward = 0;
};

class WalkerAtFrameRate : public Walker, public ::testing::WithParamInterface<float> {};

// Targets are read once a frame while the physics takes several steps in between: a swinging
// foot's target moves far between two reads, but the pins follow it step by step.
TEST_P(WalkerAtFrameRate, KeepsItsFeetForTenSeconds) {
  const float dt = GetParam();
  const Vector3 start = human.body(0).position();
  EXPECT_LT(FramesBalanced(dt, 10), 0) << "lost balance walking at frames of " << dt << " s";
  EXPECT_GT(glm::length(human.body(0).position() - start), 3) << "it walked";
}

INSTANTIATE_TEST_SUITE_P(LowAndUsual, WalkerAtFrameRate, ::testing::Values(0.1f, 0.14f, 1.0f / 30, 1.0f / 60));

// A walker pushed from behind at the chest: it must come to rest and stand up, every time.
TEST_F(Walker, PushedOverWhileWalkingItLiesStillAndGetsUpTwiceInARow) {
  constexpr float kDt = 1.0f / 60;
  for (int round = 0; round < 2; ++round) {
    ASSERT_LT(FramesBalanced(kDt, 2), 0) << "round " << round << ": walking before the push";
    Push(7, Vector3(0, 0, -70));
    ASSERT_TRUE(FramesUntil(kDt, 0.5f, [&] { return State() == 1; })) << "round " << round << ": knocked over";
    ASSERT_TRUE(FramesUntil(kDt, 7, [&] { return State() == 2; })) << "round " << round << ": still and getting up";
    // A get-up whose feet do not find their targets goes down and tries again.
    ASSERT_TRUE(FramesUntil(kDt, 15, [&] { return State() == 0; })) << "round " << round << ": standing again";
  }
}

struct GetUp {
  float push;  // along the character's forward axis, at the pelvis
  const char* clip;
};
void PrintTo(const GetUp& g, std::ostream* os) { *os << g.clip; }

class WalkerAfterGetUp : public Walker, public ::testing::WithParamInterface<GetUp> {};

TEST_P(WalkerAfterGetUp, WalksOnWithoutFallingAgain) {
  walk = 0;
  Frames(0.02f, 1);
  Push(0, Vector3(0, 0, GetParam().push));
  ASSERT_TRUE(FramesUntil(0.02f, 0.5f, [&] { return State() == 1; }));
  ASSERT_TRUE(FramesUntil(0.02f, 10, [&] { return State() == 2; }));
  EXPECT_EQ(human.balance->lastGetUpState(), GetParam().clip);
  ASSERT_TRUE(FramesUntil(0.02f, 15, [&] { return State() == 0; }));
  for (int muscle : {0, 3, 6})
    EXPECT_LT(human.puppet->PinDrift(*human.puppet->GetMuscle(muscle)), 0.1f) << "muscle " << muscle << " at regain";
  walk = kWalk;
  EXPECT_LT(FramesBalanced(1.0f / 60, 3), 0) << "fell again after " << GetParam().clip;
}

INSTANTIATE_TEST_SUITE_P(FrontAndBack, WalkerAfterGetUp,
                         ::testing::Values(GetUp{60, "StandUpFront"}, GetUp{-60, "StandUpBack"}));

}  // namespace
}  // namespace puppet_test
