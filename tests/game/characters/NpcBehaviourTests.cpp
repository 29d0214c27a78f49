// NPCs spawned from the shipped records play their behaviour graphs: the zombie sees, chases and
// punches what it hunts and stops for good when its health ends; the unarmed soldier falls back to
// its fists; a character without a behaviour keeps its senses off.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/sensors/RangeSensor.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/npc/NpcConditionTasks.h"
#include "game/entities/interactive/TargetCollector.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Spawns characters from their records a few units apart along z and follows the state names of
// their behaviour graphs while the engine steps, so that senses, movement and combat are exercised
// together. A test usually waits in ReachesState for a named state and only then checks distance,
// stance or health. The waits follow the order in which the graph is expected to pass through its
// states. The threshold test instead binds two condition tasks to a dummy's graph owner and
// evaluates them directly.
class NpcBehaviourTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  static engine::BehaviourGraphOwner* Brain(RagdollCharacterController* character) {
    return character->gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true);
  }
  static TargetCollector* Senses(RagdollCharacterController* character) {
    return character->gameObject().GetComponentInChildren<TargetCollector>(true);
  }
  static float Distance(RagdollCharacterController* a, RagdollCharacterController* b) {
    return glm::distance(a->TargetRoot()->position(), b->TargetRoot()->position());
  }
  // Steps the world until the graph shows the state, or gives up after the given seconds and
  // returns false. The world has moved on when it returns, so distances have to be read again
  // afterwards.
  bool ReachesState(RagdollCharacterController* npc, const std::string& state, float seconds) {
    return RunUntil([&] { return Brain(npc)->currentStateName() == state; }, seconds);
  }
};

TEST_F(NpcBehaviourTest, ACharacterWithoutABehaviourKeepsItsBrainAndSensesOff) {
  RagdollCharacterController* dummy = Spawn(testing::kDummyRecord);
  ASSERT_NE(dummy, nullptr);
  EXPECT_FALSE(Brain(dummy)->isRunning());
  EXPECT_FALSE(Senses(dummy)->enabled());
  // The range sensor beside the collector is checked on its own, since switching off one component
  // does not show that the other is off.
  EXPECT_FALSE(Senses(dummy)->gameObject().GetComponent<engine::RangeSensor>()->enabled());
}

TEST_F(NpcBehaviourTest, TheZombieChasesItsPreyPunchesItAndStopsWhenItsHealthEnds) {
  RagdollCharacterController* zombie = Spawn(testing::kZombieRecord, Vector3(0, 0, 0));
  RagdollCharacterController* dummy = Spawn(testing::kDummyRecord, Vector3(0, 0, 6));
  ASSERT_TRUE(zombie && dummy);
  engine::BehaviourGraphOwner* brain = Brain(zombie);
  ASSERT_TRUE(brain->isRunning());
  // The graph reaches its character and senses through these blackboard entries, so they must
  // point at this zombie's own parts.
  EXPECT_EQ(brain->blackboard()->Get("character")->objectValue.Get(), zombie);
  EXPECT_EQ(brain->blackboard()->Get("targetCollector")->objectValue.Get(), Senses(zombie));

  const float start = Distance(zombie, dummy);
  ASSERT_TRUE(ReachesState(zombie, "Chase", 3)) << brain->currentStateName();
  ASSERT_TRUE(ReachesState(zombie, "Attack", 15)) << "still " << brain->currentStateName();
  // The two start about 6 apart, so the zombie must have closed to about 3 or less by the time it
  // attacks.
  EXPECT_LT(Distance(zombie, dummy), start - 3);

  zombie->CharacterHealth()->EndHealth();
  EXPECT_TRUE(ReachesState(zombie, "Dead", 1));
  // The prey is still there during these two seconds, so a graph that could leave its final state
  // would have something to chase again.
  RunFor(2);
  EXPECT_EQ(brain->currentStateName(), "Dead");
}

TEST_F(NpcBehaviourTest, TakingTheBrainAwayStopsTheChase) {
  RagdollCharacterController* zombie = Spawn(testing::kZombieRecord, Vector3(0, 0, 0));
  // Placed twice as far away as in the chase test, so that the zombie still has ground to cover
  // when its brain is switched off.
  RagdollCharacterController* dummy = Spawn(testing::kDummyRecord, Vector3(0, 0, 12));
  ASSERT_TRUE(zombie && dummy);
  ASSERT_TRUE(ReachesState(zombie, "Chase", 3));
  RunFor(1);
  Brain(zombie)->SetEnabled(false);  // what a player taking control does
  // Gives the zombie time to come to rest before the distance is taken. Over the next 1.5 s that
  // distance may change by no more than 0.3.
  RunFor(1.5f);
  const float stopped = Distance(zombie, dummy);
  RunFor(1.5f);
  EXPECT_NEAR(Distance(zombie, dummy), stopped, 0.3f);
}

TEST_F(NpcBehaviourTest, TheUnarmedSoldierSkipsTheGunfightAndClosesInToBrawl) {
  RagdollCharacterController* soldier = Spawn(testing::kSoldierRecord, Vector3(0, 0, 0), false);
  RagdollCharacterController* zombie = Spawn(testing::kZombieRecord, Vector3(0, 0, 5));
  ASSERT_TRUE(soldier && zombie);
  // Makes sure the soldier really holds nothing to shoot; with a weapon in hand the states below
  // would say nothing about the unarmed path.
  ASSERT_EQ(soldier->CurentShootable(), nullptr);
  ASSERT_TRUE(ReachesState(soldier, "Close", 4)) << Brain(soldier)->currentStateName();
  EXPECT_EQ(soldier->CurentCharacterStandMode(), CharacterStandMode::FullRelax);
  EXPECT_TRUE(ReachesState(soldier, "Brawl", 10)) << Brain(soldier)->currentStateName();
}

// Health thresholds are strict on both sides.
TEST_F(NpcBehaviourTest, TheArmedSoldierFightsWithItsRifle) {
  RagdollCharacterController* soldier = Spawn(testing::kSoldierRecord, Vector3(0, 0, 0));
  RagdollCharacterController* zombie = Spawn(testing::kZombieRecord, Vector3(0, 0, 8));
  ASSERT_TRUE(soldier && zombie);
  ASSERT_NE(soldier->CurentShootable(), nullptr) << "the record puts a rifle in its hand";
  ASSERT_TRUE(ReachesState(soldier, "Fight", 4)) << Brain(soldier)->currentStateName();
  // The same soldier record without a weapon is expected in FullRelax, so the stance follows from
  // being armed and not from the record alone.
  EXPECT_EQ(soldier->CurentCharacterStandMode(), CharacterStandMode::Combat);
}

TEST_F(NpcBehaviourTest, HealthThresholdsAreStrict) {
  RagdollCharacterController* dummy = Spawn(testing::kDummyRecord);
  ASSERT_NE(dummy, nullptr);
  HealthContainer* health = dummy->CharacterHealth();
  // Takes off whatever lies above 50, so the test does not depend on the record's starting health:
  // from 100 it would remove 50. The exact value matters, because the cases below sit right on it
  // and one to either side.
  health->DecreaseHealthCount(health->CurentHealth() - 50);
  ASSERT_EQ(health->CurentHealth(), 50);
  npc::HealthGreaterThan greater;
  npc::HealthLessThan less;
  engine::Blackboard blackboard;
  ASSERT_TRUE(greater.Bind(*Brain(dummy), blackboard, "$"));
  ASSERT_TRUE(less.Bind(*Brain(dummy), blackboard, "$"));
  struct Case {
    float value;
    bool greater, less;
  };
  // Health stays at 50 while the threshold moves. At 50 neither condition holds, at 49 only the
  // greater one does (50 > 49), and at 51 only the less one (50 < 51).
  for (const Case& c : {Case{50, false, false}, Case{49, true, false}, Case{51, false, true}}) {
    greater.value = less.value = c.value;
    EXPECT_EQ(greater.Check(), c.greater) << c.value;
    EXPECT_EQ(less.Check(), c.less) << c.value;
  }
}

}  // namespace
}  // namespace bonebox
