// The humanoid character's jump on the real puppet: how high the capsule rises, that it lands on
// its feet, and that it takes off only from the ground while balanced (no second kick in the air).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterPuppet.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

class JumpTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  // A dummy standing still on the flat ground.
  RagdollCharacterController* Standing() {
    RagdollCharacterController* character = Spawn(testing::kDummyRecord, Vector3(1, 0, 2));
    if (!character) return nullptr;
    RunFor(1);
    EXPECT_TRUE(character->IsBalanced());
    EXPECT_TRUE(character->GetCharacterPuppet()->onGround());
    return character;
  }
  // Steps for `seconds`, keeping the capsule's highest rise above `base` and how often it took off.
  void Track(RagdollCharacterController& character, float base, float seconds) {
    const CharacterPuppet& locomotion = *character.GetCharacterPuppet();
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
      _engine.Step(0.02f);
      _peak = std::max(_peak, character.Driver()->position().y - base);
      if (!locomotion.onGround() && _wasOnGround) ++_takeOffs;
      _wasOnGround = locomotion.onGround();
    }
  }

  float _peak = 0;
  int _takeOffs = 0;
  bool _wasOnGround = true;
};

TEST_F(JumpTest, AJumpLiftsTheCapsuleAHumanHeightAndLandsItOnItsFeet) {
  RagdollCharacterController* character = Standing();
  ASSERT_TRUE(character);
  int losses = 0;
  character->LoseBalance.Subscribe([&] { ++losses; });
  const float base = character->Driver()->position().y;
  const float takeOffSpeed = character->GetCharacterPuppet()->jumpPower;

  character->Jump();
  Track(*character, base, 0.06f);
  // The ground search stays off while the body rises faster than half the take-off speed.
  EXPECT_FALSE(character->GetCharacterPuppet()->onGround());
  EXPECT_GT(character->Driver()->velocity().y, 0.5f * takeOffSpeed);
  Track(*character, base, 3);

  EXPECT_GT(_peak, 0.5f);
  EXPECT_LT(_peak, 1.0f);
  EXPECT_EQ(_takeOffs, 1);
  EXPECT_TRUE(character->GetCharacterPuppet()->onGround());
  EXPECT_TRUE(character->IsBalanced());
  EXPECT_EQ(losses, 0);
  EXPECT_NEAR(character->Driver()->position().y, base, 0.05f);
}

TEST_F(JumpTest, APressInTheAirGivesNoSecondKick) {
  RagdollCharacterController* character = Standing();
  ASSERT_TRUE(character);
  const float base = character->Driver()->position().y;
  character->Jump();
  Track(*character, base, 0.3f);
  ASSERT_FALSE(character->GetCharacterPuppet()->onGround());
  const float rising = character->Driver()->velocity().y;
  character->Jump();
  _engine.Step(0.02f);
  EXPECT_LT(character->Driver()->velocity().y, rising) << "the body was kicked up again in the air";
  Track(*character, base, 3);
  EXPECT_LT(_peak, 1.0f);
  EXPECT_EQ(_takeOffs, 1);
  EXPECT_TRUE(character->IsBalanced());
}

// The landing plays once; the character can jump again as soon as it stands, with no jump clip
// replayed on the ground in between.
TEST_F(JumpTest, ASecondJumpASecondAfterLandingTakesOff) {
  RagdollCharacterController* character = Standing();
  ASSERT_TRUE(character);
  const float base = character->Driver()->position().y;
  character->Jump();
  Track(*character, base, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return character->GetCharacterPuppet()->onGround(); }, 3)) << "never landed";
  RunFor(1);
  _wasOnGround = true;
  character->Jump();
  Track(*character, base, 0.3f);
  EXPECT_EQ(_takeOffs, 2);
  EXPECT_FALSE(character->GetCharacterPuppet()->onGround());
}

TEST_F(JumpTest, AFallingCharacterCannotJumpOffTheAir) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord, Vector3(0, 3, 0));
  ASSERT_TRUE(character);
  RunFor(0.2f);
  ASSERT_FALSE(character->GetCharacterPuppet()->onGround());
  const float falling = character->Driver()->velocity().y;
  ASSERT_LT(falling, 0);
  character->Jump();
  _engine.Step(0.02f);
  EXPECT_LT(character->Driver()->velocity().y, falling + 0.05f);
}

TEST_F(JumpTest, AKnockedDownCharacterDoesNotLeaveTheGround) {
  RagdollCharacterController* character = Standing();
  ASSERT_TRUE(character);
  character->LoseBalanceImmediatly(false);
  ASSERT_FALSE(character->IsBalanced());
  const float base = character->Driver()->position().y;
  character->Jump();
  Track(*character, base, 0.5f);
  EXPECT_LT(_peak, 0.05f);
}

}  // namespace
}  // namespace bonebox
