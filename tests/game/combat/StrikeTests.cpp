// The shipped humanoid's own blows: at its clips' "ID_HIT" the strike lands on the character in
// front of it (damage of the strike preset, its hit reaction, a push), never on the striker's own
// arm; with nobody in front nothing happens; a blow on a body part plays the template's reaction
// for that part's level; a character that turned strikes the way it faces.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/math/VectorMath.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/hits/HitReactionSystem.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/melee/CharacterHitApplyer.h"
#include "game/combat/painting/DeformableSystem.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox::test {
namespace {

using engine::Vector3;

// What the character's clip raises at that moment.
void RaiseClipEvent(RagdollCharacterController* who, const std::string& text) {
  engine::AnimationEvent e;
  e.stringParameter = &text;
  e.weight = 1;
  who->GetCharacterAnimator()->TriggerEvent(e);
}

class StrikeTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  void SetUp() override {
    striker = Spawn(testing::kDummyRecord, Vector3(0));
    target = Spawn(testing::kDummyRecord, Vector3(0, 0, 0.9f));
    ASSERT_TRUE(striker && target);
    // Face to face.
    target->PuppetRig()->Teleport(Vector3(0, 0, 0.9f), engine::math::LookRotation(Vector3(0, 0, -1)), false);
    RunFor(1);
    ASSERT_TRUE(striker->IsBalanced() && target->IsBalanced());
    reactions = target->gameObject().GetComponent<hits::HitReactionSystem>();
    ASSERT_NE(reactions, nullptr);
    _started = reactions->HitStarted.Subscribe([this] { ++reacted; });
  }
  void TearDown() override {
    if (reactions) reactions->HitStarted.Unsubscribe(_started);
  }

  RagdollCharacterController* striker = nullptr;
  RagdollCharacterController* target = nullptr;
  hits::HitReactionSystem* reactions = nullptr;
  int reacted = 0;
  engine::SubscriptionToken _started{};
};

TEST_F(StrikeTest, AStrikeDamagesAndStaggersTheCharacterInFrontOnce) {
  const int before = target->CharacterHealth()->CurentHealth();
  const int own = striker->CharacterHealth()->CurentHealth();
  RaiseClipEvent(striker, std::string(CharacterHitApplyer::WHOOSH_EVENT_ID));
  EXPECT_EQ(target->CharacterHealth()->CurentHealth(), before) << "the swing sound strikes nothing";
  RaiseClipEvent(striker, std::string(CharacterHitApplyer::HIT_EVENT_ID));
  EXPECT_EQ(target->CharacterHealth()->CurentHealth(), before - 10) << "the strike preset on the torso";
  EXPECT_EQ(striker->CharacterHealth()->CurentHealth(), own) << "never the striker's own body";
  EXPECT_EQ(reacted, 1);
  EXPECT_TRUE(reactions->IsHitted());
}

// The template's strike bruises and bloodies the skin (two decals) and stains the clothes (one),
// each stamped where the blow landed, facing into the struck surface.
TEST_F(StrikeTest, AStrikePaintsItsDecalsOnTheSkinAndClothesWhereItLands) {
  auto* paint = target->gameObject().GetComponentInChildren<DeformableSystem>();
  ASSERT_NE(paint, nullptr);
  ASSERT_NE(paint->BodyPaintable(), nullptr);
  ASSERT_NE(paint->ClothesPaintable(), nullptr);
  paint->BodyPaintable()->ClearCallLog();
  paint->ClothesPaintable()->ClearCallLog();
  RaiseClipEvent(striker, std::string(CharacterHitApplyer::HIT_EVENT_ID));
  const auto& skin = paint->BodyPaintable()->callLog();
  const auto& clothes = paint->ClothesPaintable()->callLog();
  ASSERT_EQ(skin.size(), 2u);
  ASSERT_EQ(clothes.size(), 1u);
  // The striker faces +z, so the struck front faces back at it and the decal looks along +z.
  const Vector3 look = skin[0].rotation * Vector3(0, 0, 1);
  EXPECT_GT(look.z, 0.5f);
  EXPECT_NEAR(skin[0].point.z, clothes[0].point.z, 1e-4f);
  EXPECT_LT(skin[0].point.z, 0.9f) << "on the target's front, not behind it";
  EXPECT_FALSE(skin[0].preview);
  EXPECT_EQ(skin[0].seed, 0);
}

TEST_F(StrikeTest, AStrikeOutOfReachDoesNothing) {
  target->PuppetRig()->Teleport(Vector3(0, 0, 3), engine::math::LookRotation(Vector3(0, 0, -1)), false);
  RunFor(0.5f);
  const int before = target->CharacterHealth()->CurentHealth();
  auto* paint = target->gameObject().GetComponentInChildren<DeformableSystem>();
  ASSERT_TRUE(paint && paint->BodyPaintable());
  paint->BodyPaintable()->ClearCallLog();
  RaiseClipEvent(striker, std::string(CharacterHitApplyer::HIT_EVENT_ID));
  EXPECT_EQ(target->CharacterHealth()->CurentHealth(), before);
  EXPECT_EQ(striker->CharacterHealth()->CurentHealth(), 100);
  EXPECT_EQ(reacted, 0);
  EXPECT_TRUE(paint->BodyPaintable()->callLog().empty());
}

TEST_F(StrikeTest, AHeadBlowPlaysTheHeadsStrongerReaction) {
  HumanBodyPart* head = nullptr;
  for (const engine::Muscle& muscle : target->PuppetRig()->muscles())
    if (auto* part = muscle.rigidbody->gameObject().GetComponent<HumanBodyPart>(); part && part->BodyPartType() == BodyPart::Head)
      head = part;
  ASSERT_NE(head, nullptr);
  const Vector3 facing = target->GetCharacterAnimator()->transform().forward();
  head->Hit(hits::HitData(hits::HitForce::Medium, head->transform().position(), facing));
  RunFor(0.06f);
  engine::Animator* animator = target->GetCharacterAnimator()->Animator();
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("HitFrontStrong") ||
              animator->GetCurrentAnimatorStateInfo(0).IsName("HitFrontStrong"));
}

// A character turns by turning its animated root; its locomotion capsule keeps the rotation it was
// spawned with. The blow must go where the character faces, whichever way that is.
class TurnedStrike : public ::testing::TestWithParam<Vector3>, protected testing::CharacterFixture {};

TEST_P(TurnedStrike, LandsOnTheCharacterItTurnedTo) {
  const Vector3 side = GetParam();
  RagdollCharacterController* striker = Spawn(testing::kDummyRecord, Vector3(0));
  ASSERT_TRUE(striker);
  RunFor(0.5f);
  // Walking that way turns it that way.
  ASSERT_TRUE(RunUntil(
      [&] {
        striker->Move(side, false);
        return glm::dot(striker->AnimatorRoot()->forward(), side) > 0.98f;
      },
      3));
  striker->StopMoving();
  RunFor(0.5f);
  Vector3 at = striker->PuppetRig()->GetMuscle(0)->body()->position() + side * 0.9f;
  at.y = 0;
  InteractableObject* entity =
      Await(_factory.CreateCharacter(testing::kDummyRecord, at, engine::math::LookRotation(-side), true));
  RagdollCharacterController* target = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  ASSERT_TRUE(target);
  RunFor(1);
  ASSERT_TRUE(striker->IsBalanced() && target->IsBalanced());
  const int before = target->CharacterHealth()->CurentHealth();
  RaiseClipEvent(striker, std::string(CharacterHitApplyer::HIT_EVENT_ID));
  EXPECT_EQ(target->CharacterHealth()->CurentHealth(), before - 10);
}

INSTANTIATE_TEST_SUITE_P(Sides, TurnedStrike, ::testing::Values(Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, -1)));

}  // namespace
}  // namespace bonebox::test
