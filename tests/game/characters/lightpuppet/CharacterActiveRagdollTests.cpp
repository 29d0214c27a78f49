// The light-puppet balance: the knock-out thresholds (widened while getting up), ground loss,
// relaxed legs, the stand-up from back or front and the pin ceiling, death, and the fall scream.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "game/characters/lightpuppet/AudioFallingReaction.h"
#include "tests/game/characters/lightpuppet/LightPuppetRig.h"

namespace lightpuppet_test {
namespace {

// Takes a character rig built in code through falls and recoveries, and reads the outcome from the
// balance's state, the puppet's weights and the recorded state changes. Options such as automatic
// stand-up are set before Start, which switches the character on. After that BalanceStep runs the
// balance alone over values the test has set, while Run advances the whole engine for cooldowns,
// fades and clips. Tests that loop over cases build a new engine and rig for each one, so no state
// carries over.
class ActiveRagdollTest : public ::testing::Test {
 protected:
  Engine engine;
  // Declaration order matters: the rig is built inside the engine, and the reference below is
  // taken from the finished rig.
  LightPuppetRig rig{engine};
  CharacterActiveRagdoll& balance = *rig.ragdollBalance;
};

TEST_F(ActiveRagdollTest, KnocksOverOnlyWhenAnOffsetIsLongerThanItsThreshold) {
  struct Case {
    RagdollState state;
    float pinWeight;
    int muscle;
    float offset;
    bool falls;
  };
  // Thresholds × 100: pelvis 0.1, feet 0.2; getting up at pin weight 0 they are three times wider.
  const Case cases[] = {
      {RagdollState::Balanced, 1, 0, 10, false},      {RagdollState::Balanced, 1, 0, 10.01f, true},
      {RagdollState::Balanced, 1, 3, 20, false},      {RagdollState::Balanced, 1, 3, 20.05f, true},
      {RagdollState::Balanced, 1, 6, 20.05f, true},   {RagdollState::Balanced, 1, 2, 500, false},
      {RagdollState::Standing, 0, 0, 30, false},      {RagdollState::Standing, 0, 0, 30.05f, true},
      {RagdollState::Standing, 0.5f, 0, 20.05f, true}, {RagdollState::Standing, 0, 6, 60, false},
  };
  // A threshold is still held when met exactly: the pelvis stays up at 10 and falls at 10.01, and
  // a foot getting up holds at 20 × 3 = 60. Muscle 2 has no threshold, so even 500 is harmless.
  // The Standing row at pin weight 0.5 falls at 20.05, well under the 30 allowed at 0, because the
  // margin narrows as the pins return.
  for (const Case& c : cases) {
    Engine caseEngine;
    LightPuppetRig r(caseEngine);
    r.Start();
    r.ragdollBalance->SetState(c.state);
    r.puppet->SetPinWeight(c.pinWeight);
    // Set after Start, whose engine step would recompute the offset, so the balance step sees
    // exactly this value.
    r.muscle(c.muscle).positionOffset = Vector3(0, 0, c.offset);
    r.BalanceStep();
    EXPECT_EQ(r.ragdollBalance->CurrentState() == RagdollState::Unbalanced, c.falls)
        << "muscle " << c.muscle << " offset " << c.offset << " in state " << static_cast<int>(c.state);
  }
}

TEST_F(ActiveRagdollTest, LosingTheGroundKnocksOverUnlessFallsAreIgnored) {
  for (bool processFall : {true, false}) {
    Engine caseEngine;
    LightPuppetRig r(caseEngine);
    r.ragdollBalance->SetProcessFallUnbalance(processFall);
    r.Start();
    // This first step has to find the ground, otherwise there would be none to lose below.
    r.BalanceStep();
    ASSERT_TRUE(r.ragdollBalance->OnGround());
    // Only the rig is lifted, five metres above a floor whose top is at 0. No engine step follows,
    // so the muscle offsets stay as they were and the missing ground is the only cause of a fall.
    r.rig->transform().SetPosition(Vector3(0, 5, 0));
    r.BalanceStep();
    EXPECT_FALSE(r.ragdollBalance->OnGround());
    EXPECT_EQ(r.ragdollBalance->CurrentState() == RagdollState::Unbalanced, processFall);
  }
}

TEST_F(ActiveRagdollTest, LosingBalanceGoesLimpOnceAndIgnoresRepeatsAndTheDead) {
  rig.Start();
  balance.LoseBalanceImmediately();
  balance.LoseBalanceImmediately();
  // Two calls leave one entry, so a repeat raises no second state change.
  EXPECT_EQ(*rig.states, std::vector<RagdollState>{RagdollState::Unbalanced});
  // No step has run since the call, so both weights drop at once rather than fading.
  EXPECT_EQ(rig.puppet->pinWeight(), 0);
  EXPECT_EQ(rig.puppet->muscleWeight(), 0.5f);
  EXPECT_FALSE(balance.IsRagdollTryingStandup()) << "no get-up without auto stand-up";

  balance.Dead(true);
  // The second call finds the character already dead and adds no state, whatever its argument.
  balance.Dead(false);
  balance.LoseBalanceImmediately();
  EXPECT_EQ(*rig.states, (std::vector<RagdollState>{RagdollState::Unbalanced, RagdollState::Dead}));
  EXPECT_EQ(rig.puppet->muscleDamper(), CharacterActiveRagdoll::kDeathMuscleDamper);
  rig.Run(2);
  EXPECT_EQ(rig.puppet->muscleWeight(), 0) << "the dead fade out";
  EXPECT_EQ(balance.CurrentState(), RagdollState::Dead);
  balance.SetState(RagdollState::Balanced);
  EXPECT_EQ(balance.CurrentState(), RagdollState::Balanced) << "only SetState leaves death";
}

TEST_F(ActiveRagdollTest, RelaxedLegsKnockOverAtTheNextStepAndThePelvisNeverPinsAboveOne) {
  rig.Start();
  balance.RelaxLowerBodyMuscle(0.1f);
  rig.BalanceStep();
  EXPECT_FLOAT_EQ(rig.muscle(0).pinWeightMultiplier, 1) << "0.9 + 0.3 is capped at 1";
  // Weight comes back at 0.5 per second, so one step of 0.02 s adds 0.01 and the leg goes from 0.9
  // to 0.91.
  EXPECT_FLOAT_EQ(rig.muscle(3).pinWeightMultiplier, 0.9f + 0.02f * 0.5f) << "restored by one step";
  EXPECT_FLOAT_EQ(rig.muscle(7).pinWeightMultiplier, 1);

  balance.RelaxLowerBodyMuscle(5);
  EXPECT_EQ(balance.CurrentLowerBodyPinWeight(), 0) << "never below 0";
  // Relaxing changes only the weight; the state is judged in the next balance step.
  EXPECT_EQ(balance.CurrentState(), RagdollState::Balanced);
  rig.BalanceStep();
  EXPECT_EQ(balance.CurrentState(), RagdollState::Unbalanced);
  // The step that knocks the character over restores nothing: the legs stay at 0 and the pelvis
  // gets 0 + 0.3.
  EXPECT_FLOAT_EQ(rig.muscle(0).pinWeightMultiplier, 0.3f);
  EXPECT_FLOAT_EQ(rig.muscle(1).pinWeightMultiplier, 0);
}

TEST_F(ActiveRagdollTest, GetsUpFromTheBackOrTheFrontAndIsBalancedWhenTheClipEnds) {
  struct Case {
    bool onBack;
    const char* clip;
  };
  for (const Case& c : {Case{true, "StandUpBack"}, Case{false, "StandUpFront"}}) {
    Engine caseEngine;
    LightPuppetRig r(caseEngine);
    r.ragdollBalance->SetAutoStandup(true);
    r.Start();
    // The pose is set before the fall, because the side the pelvis lies on decides which clip is
    // chosen.
    r.LayPelvis(c.onBack);
    r.ragdollBalance->LoseBalanceImmediately();
    r.Run(0.3f);
    EXPECT_EQ(r.ragdollBalance->CurrentState(), RagdollState::Unbalanced) << "still in the cooldown";
    // This brings the total to 0.7 s, past the rig's cooldown of 0.5 s.
    r.Run(0.4f);
    ASSERT_EQ(r.ragdollBalance->CurrentState(), RagdollState::Standing) << c.clip;
    EXPECT_TRUE(r.ragdollBalance->LayInGround());
    // The clip may still be blending in, in which case it is the next state and not yet the
    // current one.
    const bool playing = r.animator->GetCurrentAnimatorStateInfo(0).IsName(c.clip) ||
                         r.animator->GetNextAnimatorStateInfo(0).IsName(c.clip);
    EXPECT_TRUE(playing) << c.clip;
    // Face up the head lies towards -Z and the clip starts with it behind the root; face down it
    // lies towards +Z and the clip has it ahead: either way the root turns to face +Z.
    EXPECT_LT(glm::distance(r.rig->transform().forward(), Vector3(0, 0, 1)), 1e-3f) << c.clip;

    r.Run(1);
    EXPECT_EQ(r.ragdollBalance->CurrentState(), RagdollState::Standing) << "the get-up clip still plays";
    // The rig's get-up clips never end by themselves, so playing Idle stands in for the end of the
    // clip.
    r.animator->Play("Idle", 0);
    r.Run(0.1f);
    EXPECT_EQ(r.ragdollBalance->CurrentState(), RagdollState::Balanced) << c.clip;
    EXPECT_EQ(r.puppet->pinWeight(), 1);
    EXPECT_EQ(*r.states, (std::vector<RagdollState>{RagdollState::Unbalanced, RagdollState::Standing,
                                                     RagdollState::Balanced}));
  }
}

TEST_F(ActiveRagdollTest, WaitsWhileStandingUpIsForbiddenAndStaysStandingUnderALowPinCeiling) {
  balance.SetAutoStandup(true);
  balance.CanStandup = false;
  rig.Start();
  balance.LoseBalanceImmediately();
  // Two seconds is four times the cooldown, so only the ban on standing up can be holding it down,
  // while the attempt stays pending.
  rig.Run(2);
  EXPECT_EQ(balance.CurrentState(), RagdollState::Unbalanced);
  EXPECT_TRUE(balance.IsRagdollTryingStandup());

  // The ceiling is lowered before standing up is allowed, so the whole fade-in runs under it.
  balance._maxGeneralPinValue = 0.5f;
  balance.CanStandup = true;
  rig.Run(0.1f);
  // Ending the clip leaves the pins as the one thing between Standing and Balanced.
  rig.animator->Play("Idle", 0);
  rig.Run(1);
  EXPECT_EQ(balance.CurrentState(), RagdollState::Standing) << "the pins stop at the ceiling, short of full";
  EXPECT_FLOAT_EQ(rig.puppet->pinWeight(), 0.5f);

  // Raising the ceiling afterwards does not restart a fade-in that has already finished.
  balance._maxGeneralPinValue = 1;
  rig.Run(0.1f);
  EXPECT_EQ(balance.CurrentState(), RagdollState::Standing) << "the fade-in ended at the old ceiling";
  balance._maxGeneralPinValue = 7;
  rig.BalanceStep();
  EXPECT_EQ(balance._maxGeneralPinValue, 1) << "the ceiling is kept in 0..1";
}

TEST_F(ActiveRagdollTest, SwitchingTheBalanceOffStopsItsGetUp) {
  balance.SetAutoStandup(true);
  rig.Start();
  balance.LoseBalanceImmediately();
  ASSERT_TRUE(balance.IsRagdollTryingStandup());
  balance.SetEnabled(false);
  EXPECT_FALSE(balance.IsRagdollTryingStandup());
  // Far longer than the cooldown, so a get-up that had survived the switch-off would show.
  rig.Run(3);
  EXPECT_EQ(balance.CurrentState(), RagdollState::Unbalanced) << "nothing got it up behind its back";
  balance.SetEnabled(true);
  // Back to Balanced first, because losing balance is ignored while already unbalanced and no new
  // get-up would start.
  balance.SetState(RagdollState::Balanced);
  balance.LoseBalanceImmediately();
  EXPECT_TRUE(balance.IsRagdollTryingStandup()) << "the next fall starts a get-up again";
}

TEST_F(ActiveRagdollTest, ScreamsOnlyWhenKnockedOverInTheAir) {
  for (bool inTheAir : {false, true}) {
    Engine caseEngine;
    LightPuppetRig r(caseEngine);
    GameObject* head = caseEngine.CreateGameObject("Mouth");
    auto* reaction = r.ragdollBalance->gameObject().AddComponent<bonebox::AudioFallingReaction>();
    reaction->SetRagdoll(r.ragdollBalance);
    reaction->SetMouth(head->AddComponent<AudioSource>());
    r.Start();
    if (inTheAir) r.rig->transform().SetPosition(Vector3(0, 5, 0));
    // Capturing begins after Start, so only output from the fall itself is counted.
    log::LogCapture capture;
    r.BalanceStep();
    // In the air the balance step alone causes the fall. On the ground it does not, so the fall is
    // forced, and both cases end Unbalanced with only the cause differing.
    if (!inTheAir) r.ragdollBalance->LoseBalanceImmediately();
    EXPECT_EQ(r.ragdollBalance->CurrentState(), RagdollState::Unbalanced);
    EXPECT_EQ(capture.Contains("PLAY"), inTheAir);
  }
}

}  // namespace
}  // namespace lightpuppet_test
