// Blood comes from real hits only: a character walking into a wall and pressing on it spills
// none and is not hurt, while a body flung against the same wall bleeds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/gore/BloodEffects.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector2;
using engine::Vector3;

class WallContactBloodTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  // A static wall across the character's way, its face `distance` ahead along +Z.
  void MakeWall(float distance) {
    engine::GameObject* wall = _engine.CreateGameObject("Wall");
    wall->transform().SetPosition(Vector3(0, 1.5f, distance + 0.2f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(8, 3, 0.4f));
  }
  // The most blood alive at once while the engine runs for that long.
  int MostBloodWhileRunning(float seconds) {
    int most = 0;
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
      _engine.Step(0.02f);
      most = std::max(most, AliveBloodEffects(_engine));
    }
    return most;
  }
  HealthContainer* HealthOf(RagdollCharacterController* character) {
    for (HealthContainer* health : _engine.FindObjectsOfType<HealthContainer>())
      if (&health->transform().root() == &character->transform().root()) return health;
    return nullptr;
  }
};

TEST_F(WallContactBloodTest, WalkingIntoAWallAndLeaningOnItSpillsNoBlood) {
  MakeWall(1.5f);
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  HealthContainer* health = HealthOf(character);
  ASSERT_TRUE(health);
  RunFor(0.5f);
  character->Move(Vector2(0, 1));
  EXPECT_EQ(MostBloodWhileRunning(5), 0);
  EXPECT_GT(character->Driver()->position().z, 0.9f) << "the character never reached the wall";
  EXPECT_EQ(health->CurentHealth(), health->MaxHealth());
}

TEST_F(WallContactBloodTest, ABodyFlungAgainstTheWallBleeds) {
  MakeWall(2.5f);
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  RunFor(0.5f);
  ASSERT_EQ(AliveBloodEffects(_engine), 0);
  character->LoseBalanceImmediatly(false);
  engine::Rigidbody* capsule = character->Driver();
  for (engine::Rigidbody* body : character->transform().root().gameObject().GetComponentsInChildren<engine::Rigidbody>())
    if (body != capsule) body->SetVelocity(Vector3(0, 1, 10));
  EXPECT_GT(MostBloodWhileRunning(1), 0);
}

}  // namespace
}  // namespace bonebox
