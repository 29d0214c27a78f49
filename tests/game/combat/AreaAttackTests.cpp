// The shipped brute's area attacks: its stomp ("ID_STOMP") strikes everyone around its right foot
// at once, tearing apart a body whose pelvis is right at the foot and knocking over everyone in
// reach, never the brute itself; its slam ("ID_GORILLA_ATTACK") lands at the end of the frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/math/VectorMath.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterAnimator.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/melee/GorillaAttack.h"
#include "game/combat/melee/StompAttack.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox::test {
namespace {

using engine::Vector3;

// The record of the attacker; the victims come from the dummy record instead.
constexpr const char* kBruteRecord = "594ecc8913f032f1c730dbbb955590a1";

// Each test stands a victim at a measured distance from the brute's foot or hand, fires an
// animation event by hand or starts a kick, and then reads health, torn parts and puppet state.
// Reading before or after the next engine step tells a blow that lands inside the event from one
// that waits for the frame's end.
class AreaAttackTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  void SetUp() override {
    brute = Spawn(kBruteRecord, Vector3(0));
    ASSERT_TRUE(brute);
    // The brute strikes only when a test says so, not when its chase behaviour finds a victim.
    for (auto* behaviour : brute->Interactable()->Root()->gameObject().GetComponentsInChildren<engine::BehaviourGraphOwner>(true))
      behaviour->SetEnabled(false);
    // The rig needs time to settle into balance before its foot and hand are used to place
    // victims. The bones are kept as pointers, so later reads give their current positions.
    RunFor(1);
    ASSERT_TRUE(brute->IsBalanced());
    foot = brute->GetCharacterAnimator()->Animator()->GetBoneTransform(engine::HumanBodyBones::RightFoot);
    hand = brute->GetCharacterAnimator()->Animator()->GetBoneTransform(engine::HumanBodyBones::RightHand);
    ASSERT_TRUE(foot && hand);
  }
  RagdollCharacterController* Victim(const Vector3& at) {
    RagdollCharacterController* victim = Spawn(testing::kDummyRecord, at);
    RunFor(1);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so can't be
    // used in a function that returns one.
    EXPECT_TRUE(victim && victim->IsBalanced());
    return victim;
  }
  void Event(const std::string& text) {
    engine::AnimationEvent e;
    // The event points at the caller's text and doesn't own it. The text is good until the call
    // returns, so whatever runs later in the frame must not read it through this pointer.
    e.stringParameter = &text;
    e.weight = 1;
    brute->GetCharacterAnimator()->TriggerEvent(e);
  }
  // Takes the rig's first muscle to be the pelvis.
  static engine::Rigidbody* Pelvis(RagdollCharacterController* who) { return who->PuppetRig()->muscles().front().body(); }
  static int TornParts(RagdollCharacterController* who) {
    int torn = 0;
    for (HumanBodyPart* part : who->gameObject().GetComponentsInChildren<HumanBodyPart>(true)) torn += part->Detached();
    return torn;
  }
  static bool KnockedLoose(RagdollCharacterController* who) {
    auto* puppet = dynamic_cast<engine::BehaviourPuppet*>(who->PuppetRig()->behaviours().front().Get());
    // Any state other than Puppet counts as loose, whether falling or getting up. A first
    // behaviour of another kind gives false.
    return puppet && puppet->state() != engine::BehaviourPuppet::State::Puppet;
  }
  // Where a victim stands with its pelvis `distance` from the brute's foot, in front of the brute.
  Vector3 PelvisAt(float distance) const {
    const Vector3 f = foot->position();
    // Solves a right triangle for the ground distance, taking a standing pelvis to be 0.95 m high.
    // With the foot at 0.1 and a distance of 1.0, the height is 0.85 and the victim stands about
    // 0.53 ahead. When the distance is shorter than the height, the clamp to zero avoids the root
    // of a negative number and the victim stands level with the foot.
    const float height = 0.95f - f.y;
    const float ahead = std::sqrt(std::max(0.0f, distance * distance - height * height));
    return Vector3(f.x, 0, f.z + ahead);
  }

  RagdollCharacterController* brute = nullptr;
  engine::Transform* foot = nullptr;
  engine::Transform* hand = nullptr;
};

TEST_F(AreaAttackTest, AStompRightAtAPelvisTearsTheBodyApartAndSparesTheBrute) {
  RagdollCharacterController* victim = Victim(PelvisAt(1.0f));
  // PelvisAt works from an assumed height, so the settled pelvis is measured before the test
  // relies on tearing.
  ASSERT_LT(glm::distance(Pelvis(victim)->position(), foot->position()), StompAttack::kTearDistance);
  const int health = victim->CharacterHealth()->CurentHealth();
  Event(std::string(StompAttack::STOMP_EVENT_ID));
  // No step runs between the event and these checks, so the stomp has to do all its work inside
  // the event call.
  EXPECT_GT(TornParts(victim), 1);
  EXPECT_TRUE(KnockedLoose(victim));
  EXPECT_LT(victim->CharacterHealth()->CurentHealth(), health) << "every collider in reach takes a light blow";
  EXPECT_GE(testing::IndexOfLogLine(_log, "[STOMP]"), 0);
  // The brute's own foot is the centre of the blow, so its parts are the nearest of all and must
  // be left out on purpose.
  EXPECT_FALSE(KnockedLoose(brute));
  EXPECT_EQ(TornParts(brute), 0);
}

TEST_F(AreaAttackTest, AStompFartherOffKnocksOverWithoutTearing) {
  // At 1.8 the victim is beyond the tearing distance but still within reach of the knock-down.
  RagdollCharacterController* victim = Victim(PelvisAt(1.8f));
  Event(std::string(StompAttack::STOMP_EVENT_ID));
  EXPECT_EQ(TornParts(victim), 0);
  EXPECT_TRUE(KnockedLoose(victim));
  // The puppet lets go at once, while the loss of balance is checked after half a second of
  // falling.
  RunFor(0.5f);
  EXPECT_FALSE(victim->IsBalanced());
}

TEST_F(AreaAttackTest, AGiantKeepsItsMusclesPinned) {
  RagdollCharacterController* victim = Victim(PelvisAt(1.8f));
  // The distance is the one that knocks a normal victim over in the test before, so the doubled
  // rig scale is what makes the difference.
  victim->PuppetRig()->transform().SetLocalScale(Vector3(2));
  Event(std::string(StompAttack::STOMP_EVENT_ID));
  EXPECT_FALSE(KnockedLoose(victim));
}

TEST_F(AreaAttackTest, ASlamLandsAtTheEndOfTheFrame) {
  // The slam is centred on the hand, so the victim is placed from the hand and not with PelvisAt,
  // which measures from the foot.
  RagdollCharacterController* victim = Victim(Vector3(hand->position().x, 0, hand->position().z + 1.2f));
  const int health = victim->CharacterHealth()->CurentHealth();
  Event(std::string(GorillaAttack::GORILLA_ATTACK_EVENT_ID));
  EXPECT_EQ(victim->CharacterHealth()->CurentHealth(), health) << "not yet: the hand lets go first";
  _engine.Step(0.02f);
  EXPECT_LT(victim->CharacterHealth()->CurentHealth(), health);
  EXPECT_TRUE(KnockedLoose(victim));
  EXPECT_GE(testing::IndexOfLogLine(_log, "[GORILLA]"), 0);
}

// Its kick is the stomp: the dust rises at the foot, and the brute keeps its balance.
TEST_F(AreaAttackTest, TheBruteStaysOnItsFeetThroughItsOwnStomp) {
  engine::ParticleSystem* dust = nullptr;
  for (auto* system : brute->Interactable()->Root()->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    if (system->gameObject().name() == "StompDust") dust = system;
  ASSERT_NE(dust, nullptr);
  brute->Kick();
  // The blow comes at some point within the kick's animation, so the test polls for the first dust
  // particle. The distance to the foot is then compared at that moment, before the foot can move
  // away.
  ASSERT_TRUE(RunUntil([&] { return dust->particleCount() > 0; }, 2)) << "the kick is the brute's stomp";
  EXPECT_LT(glm::distance(dust->transform().position(), foot->position()), 0.5f);
  RunFor(1.5f);
  EXPECT_TRUE(brute->IsBalanced());
}

TEST_F(AreaAttackTest, OtherEventsAreNotTheAttacks) {
  // The same distance as in the tearing test, so the event's name is all that differs. The step
  // that follows would also bring out an attack put off to the end of the frame.
  RagdollCharacterController* victim = Victim(PelvisAt(1.0f));
  Event("ID_STEP");
  _engine.Step(0.02f);
  EXPECT_FALSE(KnockedLoose(victim));
  EXPECT_EQ(testing::IndexOfLogLine(_log, "[STOMP]"), -1);
}

}  // namespace
}  // namespace bonebox::test
