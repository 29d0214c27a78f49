// A long frame (a hitch after a load or on a slow machine: the app caps a frame at five physics
// steps) while a character walks and turns: the capsule keeps the walk's speed through every step
// of it, so the puppet's muscles can follow and the character stays on its feet.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterPuppet.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

constexpr float kFrame = 0.02f;
constexpr float kHitch = 0.1f;  // five physics steps in one frame

class LongFrameTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  // Steps for `seconds` of even frames with a hitch every seventh frame.
  void RunWithHitches(float seconds) {
    float elapsed = 0;
    for (int frame = 0; elapsed < seconds; ++frame) {
      const float dt = frame % 7 == 3 ? kHitch : kFrame;
      _engine.Step(dt);
      elapsed += dt;
    }
  }
  float FlatDistanceOfOneFrame(RagdollCharacterController& character, float dt) {
    const Vector3 before = character.Driver()->position();
    _engine.Step(dt);
    const Vector3 moved = character.Driver()->position() - before;
    return glm::length(Vector3(moved.x, 0, moved.z));
  }
};

TEST_F(LongFrameTest, WalkingAndTurningThroughHitchesKeepsTheCharacterOnItsFeet) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  RunFor(1);
  int lost = 0;
  character->LoseBalance.Subscribe([&] { ++lost; });
  const Vector3 start = character->Driver()->position();
  character->Move(Vector3(0, 0, 1), false);
  RunWithHitches(2);
  EXPECT_GT(character->Driver()->position().z - start.z, 1.0f) << "the walk did not carry the capsule";
  character->Move(Vector3(-1, 0, 0), false);
  RunWithHitches(1.5f);
  character->Move(Vector3(1, 0, 1), false);
  RunWithHitches(1.5f);
  character->StopMoving();
  RunWithHitches(1);
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(character->IsBalanced());
  EXPECT_TRUE(character->GetCharacterPuppet()->onGround());
}

// The root motion animated over one frame is spread over the steps of the next, at the speed the
// animation walked: a long frame moves the capsule as far as its five steps of walking, and the
// even frame after it (handed the long frame's root motion) does not lurch ahead.
TEST_F(LongFrameTest, ALongFrameCarriesTheCapsuleAtTheWalksSpeedThroughEveryStep) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  RunFor(1);
  character->Move(Vector3(0, 0, 1), false);
  RunFor(2);
  const float even = FlatDistanceOfOneFrame(*character, kFrame);
  ASSERT_GT(even, 0.005f) << "not walking";
  const float hitch = FlatDistanceOfOneFrame(*character, kHitch);
  const float after = FlatDistanceOfOneFrame(*character, kFrame);
  EXPECT_NEAR(hitch / even, 5.0f, 1.0f);
  EXPECT_NEAR(after / even, 1.0f, 0.4f);
}

}  // namespace
}  // namespace bonebox
