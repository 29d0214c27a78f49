// Hit reactions on the shipped humanoid's animator, with a reaction system assembled in code
// over plain hit senders: the first matching reaction of the hit's level plays from the side the
// blow came from, hits during the cooldown are ignored, a knocked-out character plays nothing, and
// the character counts as hit from the reaction's start until its clip ends it or the cooldown
// runs out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/hits/HitReactionSystem.h"
#include "game/characters/hits/HitSender.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;
using namespace hits;

// Feeds blows through one head sender into a reaction system wired to a spawned dummy's animator,
// and checks which animator state each blow starts. SetUp assembles the sender, the system and its
// reaction table on an inactive object and activates it last. The tests then send a blow, step the
// engine, and read the started count, the animator's state and the cooldown flag. A blow sent
// before the 1 s cooldown has passed is ignored, so a test that needs a second reaction must step
// past it first.
class HitReactionTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  void SetUp() override {
    character = Spawn(testing::kDummyRecord);
    ASSERT_TRUE(character);
    animator = character->GetCharacterAnimator();
    ASSERT_TRUE(animator);
    // The template's own reactions stay out of the way of this one's.
    if (auto* shipped = character->gameObject().GetComponent<HitReactionSystem>()) shipped->SetEnabled(false);
    // Kept inactive while it is put together, so that the system first becomes active with its
    // animator, reactor and reactions already in place.
    engine::GameObject* holder = _engine.CreateGameObject("Reactions");
    holder->SetActive(false);
    head = holder->AddComponent<HitSender>();
    system = holder->AddComponent<HitReactionSystem>();
    system->SetAnimator(animator);
    system->AddReactor(std::make_unique<HitReactor>(HitLevel::High, std::vector<hits::IHittable*>{head}));
    // The last two entries both answer a strong blow from the front, so only their order decides
    // which plays. No entry has medium force, and the no-match test depends on that gap.
    system->SetReactions(HitLevel::High, {{HitLevel::High, HitSide::Front, HitForce::Weak, "HitFrontWeak"},
                                          {HitLevel::High, HitSide::Back, HitForce::Weak, "HitBackWeak"},
                                          {HitLevel::High, HitSide::Front, HitForce::Strong, "HitFrontStrong"},
                                          {HitLevel::High, HitSide::Front, HitForce::Strong, "HitFrontMedium"}});
    _started = system->HitStarted.Subscribe([this] { ++started; });
    holder->SetActive(true);
    RunFor(0.5f);
  }
  void TearDown() override {
    // The callback captures the fixture, so it is taken off before the fixture goes. GoogleTest
    // calls TearDown even after a fatal failure in SetUp, when the system may still be null.
    if (system) system->HitStarted.Unsubscribe(_started);
  }
  Vector3 Forward() const { return animator->transform().forward(); }
  void HitWith(HitForce force, const Vector3& normal) { head->Hit(HitData(force, Vector3(0, 1.6f, 0), normal)); }
  // The next state counts as well as the current one: while a reaction is still blending in, the
  // animator reports it only as the next state.
  bool Playing(const std::string& state) const {
    engine::Animator* a = animator->Animator();
    return a->GetNextAnimatorStateInfo(0).IsName(state) || a->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  // Raises the reaction's end event by hand, so a test need not wait for a clip to reach it. The
  // event holds a pointer to the local string, which therefore has to live until TriggerEvent
  // returns.
  void HitEnded() {
    const std::string text = HitReactionSystem::kHitEndedEvent;
    engine::AnimationEvent e;
    e.stringParameter = &text;
    e.weight = 1;
    animator->TriggerEvent(e);
  }

  RagdollCharacterController* character = nullptr;
  CharacterAnimator* animator = nullptr;
  HitSender* head = nullptr;
  HitReactionSystem* system = nullptr;
  int started = 0;
  engine::SubscriptionToken _started{};
};

// The blows fall at 0, 0.5 and 1.02 s. The last one also shows that an ignored blow does not
// restart the cooldown: counted from 0.5 s, only 0.52 s would have passed and the count would stay
// at 1.
TEST_F(HitReactionTest, HitsDuringTheCooldownAreIgnored) {
  HitWith(HitForce::Weak, Forward());
  EXPECT_EQ(started, 1);
  RunFor(0.5f);
  HitWith(HitForce::Weak, Forward());
  EXPECT_EQ(started, 1) << "0.5 s after the first";
  RunFor(0.52f);
  HitWith(HitForce::Weak, Forward());
  EXPECT_EQ(started, 2) << "past the 1 s cooldown";
}

struct SideCase {
  const char* name;
  // A function rather than a fixed vector, because the character's forward is known only once it
  // has been spawned.
  Vector3 (*normal)(const Vector3& forward);
  HitSide side;
  const char* state;
};

class Sides : public HitReactionTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(Sides, TheSideComesFromTheSurfaceNormal) {
  const Vector3 normal = GetParam().normal(Forward());
  EXPECT_EQ(HitReactionSystem::SideOf(Forward(), normal), GetParam().side);
  HitWith(HitForce::Weak, normal);
  RunFor(0.06f);
  EXPECT_TRUE(Playing(GetParam().state));
}

// The shoulder case sits on the border between the sides: a forward of (0, 0, 1) crossed with up
// gives (-1, 0, 0), at right angles to the forward, and that has to count as Front.
INSTANTIATE_TEST_SUITE_P(
    HitReactions, Sides,
    ::testing::Values(SideCase{"StruckOnTheChest", [](const Vector3& f) { return f; }, HitSide::Front, "HitFrontWeak"},
                      SideCase{"StruckInTheBack", [](const Vector3& f) { return -f; }, HitSide::Back, "HitBackWeak"},
                      SideCase{"StruckOnTheShoulder", [](const Vector3& f) { return glm::cross(f, Vector3(0, 1, 0)); },
                               HitSide::Front, "HitFrontWeak"}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(HitReactionTest, TheEarlierOfTwoMatchingReactionsPlaysAndNoMatchPlaysNothingButCoolsDown) {
  HitWith(HitForce::Strong, Forward());
  RunFor(0.06f);
  EXPECT_TRUE(Playing("HitFrontStrong"));
  // With the 0.06 s above, this makes 1.16 s, so the medium blow is not swallowed by the first
  // one's cooldown. The count staying at 1 then means that no reaction matched.
  RunFor(1.1f);
  HitWith(HitForce::Medium, Forward());  // no reaction for a medium blow
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(system->CoolingDown());
}

TEST_F(HitReactionTest, AKnockedOutCharacterPlaysNothingButStillCoolsDown) {
  animator->PlayState("Death", 0, 0);
  RunFor(0.1f);
  HitWith(HitForce::Weak, Forward());
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(system->CoolingDown());
}

// Covers both ways the flag is cleared. The first reaction ends through its event; the second is
// replaced by another state, so only the cooldown can clear it. The flag is asserted before that
// second wait, as a blow that never registered would pass the last check too.
TEST_F(HitReactionTest, IsHittedFromTheStartUntilHitEndedOrTheCooldownsEnd) {
  EXPECT_FALSE(system->IsHitted());
  HitWith(HitForce::Weak, Forward());
  EXPECT_TRUE(system->IsHitted());
  HitEnded();
  EXPECT_FALSE(system->IsHitted());
  RunFor(1.1f);
  HitWith(HitForce::Weak, Forward());
  ASSERT_TRUE(system->IsHitted());
  animator->PlayState("Grounded Directional", 0, 0);  // the reaction cut short: no "HitEnded"
  RunFor(1.1f);
  EXPECT_FALSE(system->IsHitted());
}

}  // namespace
}  // namespace bonebox
