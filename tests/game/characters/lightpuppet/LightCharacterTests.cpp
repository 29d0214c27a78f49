// The stunt dummy as the rest of the game sees it, spawned from the shipped catalogue: its plain
// "CHARACTER" interactive ends its health once and then hides it from target collectors; a zombie
// finds it, chases it and strikes it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "game/characters/lightpuppet/Character.h"
#include "game/entities/interactive/TargetCollector.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Spawns a light-puppet character from its catalogue record and checks the roles it offers other
// systems: target, health and access to its balance. SpawnStuntDummy waits for the factory and
// remembers the entity, and Health reads from that entity, so a test has to spawn before it asks
// for health. Three tests call the role directly. The last one runs the world until a zombie's
// senses and behaviour graph act on the dummy.
constexpr const char* kStuntDummyRecord = "24e5323d89db42c1925e580b235d8b6a";

class LightCharacterTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  Character* SpawnStuntDummy(const Vector3& at) {
    InteractableObject* entity = Await(_factory.CreateProp(kStuntDummyRecord, at, engine::Quaternion(1, 0, 0, 0), nullptr));
    _stuntDummy = entity;
    // A failed spawn gives null here, so each test checks the result before using it or calling
    // Health, which dereferences the stored entity.
    return entity ? entity->GetInteractive<Character>() : nullptr;
  }
  HealthContainer* Health() const { return _stuntDummy->gameObject().GetComponent<HealthContainer>(); }

  InteractableObject* _stuntDummy = nullptr;
};

TEST_F(LightCharacterTest, TheStuntDummyIsADetectableCharacterOnItsOwnBody) {
  Character* character = SpawnStuntDummy(Vector3(0));
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->Name(), "CHARACTER");
  EXPECT_EQ(character->Interactable(), _stuntDummy);
  // Both interface lookups have to return this same object, so a collector and a damage source
  // deal with one role.
  EXPECT_EQ(_stuntDummy->GetInteractive<ITarget>(), character) << "target collectors find it";
  EXPECT_EQ(_stuntDummy->GetInteractive<IHealth>(), character);
  EXPECT_TRUE(character->Detectable());
  ASSERT_TRUE(character->TargetRoot() && character->TargetAimRoot());
  EXPECT_EQ(character->TargetRoot()->gameObject().name(), "PelvisMuscle");
  EXPECT_EQ(character->TargetAimRoot()->gameObject().name(), "ChestMuscle");
  // The vectors are compared element by element, so the order of the tags counts as well.
  EXPECT_EQ(character->TargetTags(), (std::vector<TargetTag>{TargetTag::Dummy, TargetTag::Character}));
  EXPECT_EQ(character->CharacterActiveRagdoll(), _stuntDummy->gameObject().GetComponent<CharacterActiveRagdoll>());
}

TEST_F(LightCharacterTest, EndingItsHealthRaisesTheEndOnceAndHidesItFromCollectors) {
  Character* character = SpawnStuntDummy(Vector3(0));
  ASSERT_NE(character, nullptr);
  int ended = 0, changed = 0;
  IHealth* endedWith = nullptr;
  character->HealthEnded.Subscribe([&](IHealth* health) {
    ++ended;
    endedWith = health;
  });
  // Subscribed before any health is lost, so the counter covers the partial loss and both endings.
  character->HealthChanged.Subscribe([&](int) { ++changed; });
  // The loss is made on the container itself and is too small to end the health, so neither event
  // may fire.
  Health()->DecreaseHealthCount(30);
  EXPECT_FALSE(character->IsHealthEnded());
  EXPECT_EQ(ended, 0);

  character->EndHealth();
  EXPECT_TRUE(character->IsHealthEnded());
  EXPECT_EQ(Health()->CurentHealth(), 0);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endedWith, character);
  EXPECT_FALSE(character->Detectable());

  character->EndHealth();
  EXPECT_EQ(ended, 1) << "a second end changes nothing";
  EXPECT_EQ(changed, 0) << "it never raises a health change";
}

TEST_F(LightCharacterTest, StoppedItIsHiddenUntilItIsInitialisedAgain) {
  Character* character = SpawnStuntDummy(Vector3(0));
  ASSERT_NE(character, nullptr);
  character->StopInteract();
  EXPECT_FALSE(character->Detectable());
  // Initialising with the same entity is enough to make it detectable again; no new spawn is
  // needed.
  character->Init(_stuntDummy);
  EXPECT_TRUE(character->Detectable());
}

TEST_F(LightCharacterTest, AZombieChasesTheStuntDummyAndStrikesIt) {
  RagdollCharacterController* zombie = Spawn(testing::kZombieRecord, Vector3(0));
  Character* character = SpawnStuntDummy(Vector3(0, 0, 6));
  ASSERT_TRUE(zombie && character);
  auto* brain = zombie->gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true);
  auto* senses = zombie->gameObject().GetComponentInChildren<TargetCollector>(true);
  ASSERT_TRUE(brain && senses);
  // Taken before the world runs. The dummy stands six metres away, so the later check requires the
  // zombie to have closed more than three of them.
  const float start = glm::distance(zombie->TargetRoot()->position(), character->TargetRoot()->position());
  // The waits follow the order of the behaviour, sensing, then chasing, then hitting, so a timeout
  // shows which stage failed.
  ASSERT_TRUE(RunUntil([&] { return senses->NearestObject() == character; }, 3)) << "the zombie never saw it";
  ASSERT_TRUE(RunUntil([&] { return brain->currentStateName() == "Attack"; }, 15)) << "still " << brain->currentStateName();
  EXPECT_LT(glm::distance(zombie->TargetRoot()->position(), character->TargetRoot()->position()), start - 3);
  // Reaching the Attack state does not prove a hit, so the loss of health is awaited separately.
  EXPECT_TRUE(RunUntil([&] { return Health()->CurentHealth() < Health()->MaxHealth(); }, 15)) << "never struck";
}

}  // namespace
}  // namespace bonebox
