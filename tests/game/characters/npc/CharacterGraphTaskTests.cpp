// The character-graph tasks over the light-puppet balance, damage and lost limbs: the latched
// conditions clear at each enabling and keep what they heard, Dead kills and keeps running, and
// StandingUp never holds.
#include <gtest/gtest.h>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/platform/Log.h"
#include "game/characters/npc/CharacterGraphTasks.h"
#include "tests/game/characters/lightpuppet/LightPuppetRig.h"

namespace lightpuppet_test {
namespace {

using bonebox::LimbType;

// A character part that tells of damage and lost limbs when the test says so.
class FakeHarm : public Component, public bonebox::IDamageTakedSource, public bonebox::ILimbLossSource {
 public:
  Event<> damage;
  Event<LimbType> limb;
  SubscriptionToken SubscribeDamageTaked(std::function<void()> handler) override {
    return damage.Subscribe(std::move(handler));
  }
  void UnsubscribeDamageTaked(SubscriptionToken token) override { damage.Unsubscribe(token); }
  SubscriptionToken SubscribeLimbDetached(std::function<void(LimbType)> handler) override {
    return limb.Subscribe(std::move(handler));
  }
  void UnsubscribeLimbDetached(SubscriptionToken token) override { limb.Unsubscribe(token); }
};

// The graph owner and the fake source sit on the same object as the ragdoll balance, so a bound
// task works with one character that has all three. The owner and harm pointers are filled in by
// SetUp and do not own what they point to.
class CharacterGraphTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Start();
    GameObject& character = rig.ragdollBalance->gameObject();
    owner = character.AddComponent<BehaviourGraphOwner>();
    harm = character.AddComponent<FakeHarm>();
  }
  template <class Task>
  void Bind(Task& task) {
    // A fatal assertion here ends only this helper and not the calling test, so after a failed
    // bind the test still runs on with an unbound task.
    ASSERT_TRUE(task.Bind(*owner, blackboard, "$"));
  }

  Engine engine;
  // The rig is built from the engine, so the engine has to stay declared above it. That order also
  // destroys the rig first.
  LightPuppetRig rig{engine};
  BehaviourGraphOwner* owner = nullptr;
  FakeHarm* harm = nullptr;
  Blackboard blackboard;
};

// The flag and the subscription have separate lives. Disable drops the subscription but leaves the
// flag, and only the next Enable clears it, so a graph can still read what was heard after the
// condition is switched off.
TEST_F(CharacterGraphTaskTest, DamageTakedLatchesUntilEnabledAgain) {
  bonebox::npc::DamageTaked condition;
  Bind(condition);
  condition.Enable();
  EXPECT_FALSE(condition.Check());
  harm->damage.Raise();
  EXPECT_TRUE(condition.Check());
  EXPECT_TRUE(condition.Check()) << "checking does not clear it";
  condition.Disable();
  EXPECT_FALSE(harm->damage.HasSubscribers());
  EXPECT_TRUE(condition.Check()) << "the flag outlives the disabling";
  condition.Enable();
  EXPECT_FALSE(condition.Check()) << "enabling clears it";
  harm->damage.Raise();
  EXPECT_TRUE(condition.Check());
}

TEST_F(CharacterGraphTaskTest, WithoutADamageSystemOrDismembermentTheyNeverHold) {
  GameObject* plain = engine.CreateGameObject("Plain");
  auto* plainOwner = plain->AddComponent<BehaviourGraphOwner>();
  bonebox::npc::DamageTaked damage;
  bonebox::npc::LowerBodyLimbDetached limb;
  ASSERT_TRUE(damage.Bind(*plainOwner, blackboard, "$"));
  ASSERT_TRUE(limb.Bind(*plainOwner, blackboard, "$"));
  damage.Enable();
  limb.Enable();
  // These events come from the fixture's character, not from the plain object the conditions are
  // bound to. The checks below therefore also show that a source on another object is not picked
  // up.
  harm->damage.Raise();
  harm->limb.Raise(LimbType::LeftFoot);
  EXPECT_FALSE(damage.Check());
  EXPECT_FALSE(limb.Check());
  damage.Disable();
  limb.Disable();
}

TEST_F(CharacterGraphTaskTest, ASourceDestroyedWhileListenedToIsLetGo) {
  bonebox::npc::DamageTaked condition;
  Bind(condition);
  condition.Enable();
  harm->damage.Raise();
  // From here harm must not be used again. The step runs before Disable, so the condition has to
  // unsubscribe without touching a source that is gone.
  engine.Destroy(harm);
  engine.Step(kDt);
  condition.Disable();
  // The hit was heard before the source went away, and losing the source does not clear it.
  EXPECT_TRUE(condition.Check());
}

TEST_F(CharacterGraphTaskTest, LowerBodyLimbDetachedHearsOnlyTheLegsAndHips) {
  struct Case {
    LimbType limb;
    bool lower;
  };
  const Case cases[] = {{LimbType::Hips, true},      {LimbType::LeftThigh, true},  {LimbType::RightCalf, true},
                        {LimbType::RightFoot, true}, {LimbType::Chest, false},     {LimbType::LeftHand, false},
                        {LimbType::Head, false},     {LimbType::RightUpperArm, false}};
  // One condition serves all the cases on purpose. After Hips has set the flag, the LeftThigh pass
  // must read false right after Enable, which proves the flag is cleared on each pass.
  bonebox::npc::LowerBodyLimbDetached condition;
  Bind(condition);
  for (const Case& c : cases) {
    // A new capture for each pass, made before Enable, so the two listener lines must come from
    // this pass and not from an earlier one.
    log::LogCapture capture;
    condition.Enable();
    EXPECT_TRUE(capture.Contains("AddListener"));
    EXPECT_FALSE(condition.Check());
    harm->limb.Raise(c.limb);
    EXPECT_EQ(condition.Check(), c.lower) << static_cast<int>(c.limb);
    condition.Disable();
    EXPECT_TRUE(capture.Contains("RemoveListener"));
    EXPECT_FALSE(harm->limb.HasSubscribers());
  }
}

TEST_F(CharacterGraphTaskTest, DeadKillsTheCharacterAndKeepsRunning) {
  bonebox::npc::Dead dead;
  Bind(dead);
  EXPECT_EQ(dead.info(), "Dead Character") << "the summary names the agent";
  dead.Execute();
  EXPECT_EQ(rig.ragdollBalance->CurrentState(), RagdollState::Dead);
  // Executing does not finish the task. It kills the character at once and then stays running.
  EXPECT_TRUE(dead.isRunning());
}

TEST_F(CharacterGraphTaskTest, StandingUpNeverHoldsAndKnockOutOnlyEnds) {
  bonebox::npc::StandingUp standingUp;
  bonebox::npc::KnockOut knockOut;
  Bind(standingUp);
  Bind(knockOut);
  // Standing is among these states on purpose: even the state that seems to fit the condition's
  // name must not make it hold.
  for (RagdollState state :
       {RagdollState::Balanced, RagdollState::Unbalanced, RagdollState::Standing, RagdollState::Dead}) {
    rig.ragdollBalance->SetState(state);
    EXPECT_FALSE(standingUp.Check()) << static_cast<int>(state);
  }
  // The loop leaves the balance in Dead. Going back to Balanced gives the last check a known
  // state, so it can show that KnockOut finishes with success and does not touch the ragdoll.
  rig.ragdollBalance->SetState(RagdollState::Balanced);
  knockOut.Execute();
  EXPECT_FALSE(knockOut.isRunning());
  EXPECT_TRUE(knockOut.succeeded());
  EXPECT_EQ(rig.ragdollBalance->CurrentState(), RagdollState::Balanced);
}

}  // namespace
}  // namespace lightpuppet_test
