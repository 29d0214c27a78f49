// Shots and swings against the shipped humanoid: body parts on every muscle carry damage to its
// health with the per-part multiplier, the shot relax knocks it down by physics, and giants and
// rigs without a character shrug off the knock-out.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/combat/firearms/Firearm.h"
#include "game/combat/shotreactors/ShotReactors.h"
#include "game/effects/core/ThudraMaterial.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {
namespace {

class RagdollShotTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  // The dummy standing at the origin with its body parts fitted, and a gun 3 m in front of it.
  void SetUp() override {
    dummy = Spawn(testing::kDummyRecord);
    ASSERT_NE(dummy, nullptr);
    system = dummy->gameObject().AddComponent<CharacterDamageSystem>();
    system->SetHealthContainer(dummy->CharacterHealth());
    system->SetPuppet(dummy->PuppetRig());
    system->SetMultipliers({{BodyPart::Head, DamageType::Shot, 2.5f}});
    RunFor(1);
    ASSERT_TRUE(dummy->IsBalanced());
  }
  engine::Rigidbody* Muscle(BodyPart type) {
    for (const auto& part : system->BodyParts())
      if (part.Get() && part->BodyPartType() == type) return part->Rigidbody();
    return nullptr;
  }
  // Shoots `reactor` at the muscle of `type` from 3 m in front.
  void ShootAt(BodyPart type, ShotReactor& reactor) {
    engine::Rigidbody* target = Muscle(type);
    ASSERT_NE(target, nullptr);
    const engine::Vector3 at = target->worldCenterOfMass();
    const engine::Vector3 from = at + engine::Vector3(0, 0, 3);
    reactor.Init(&gun);
    gun.Shot(from, glm::normalize(at - from));
    reactor.Dispose();
  }

  RagdollCharacterController* dummy = nullptr;
  CharacterDamageSystem* system = nullptr;
  Firearm gun;
};

TEST_F(RagdollShotTest, EveryMuscleGetsItsPartAndHeadShotsCountTheirMultiplier) {
  EXPECT_EQ(system->BodyParts().size(), dummy->PuppetRig()->muscles().size());
  ASSERT_NE(Muscle(BodyPart::Pelvis), nullptr);
  ASSERT_NE(Muscle(BodyPart::LeftForearm), nullptr);
  HealthContainer* health = dummy->CharacterHealth();
  const int before = health->CurentHealth();
  HumanBodyPart* head = Muscle(BodyPart::Head)->gameObject().GetComponent<HumanBodyPart>();
  head->TakeDamage(Damage(4.3f, nullptr, nullptr, DamageType::Shot, {}, {}, {}));  // 10.75 → 10
  EXPECT_EQ(health->CurentHealth(), before - 10);
  head->TakeDamage(Damage(4.3f, nullptr, nullptr, DamageType::Cut, {}, {}, {}));  // no multiplier for cuts
  EXPECT_EQ(health->CurentHealth(), before - 14);
}

TEST_F(RagdollShotTest, TheShotRelaxKnocksTheCharacterDownByPhysics) {
  RelaxAfterShot relax;
  ReadAssetFields(relax, R"({"_unpin": 5000, "_force": 30, "_knockOut": true})");
  ShootAt(BodyPart::Chest, relax);
  EXPECT_TRUE(RunUntil([&] { return !dummy->IsBalanced(); }, 2));
}

TEST_F(RagdollShotTest, AGiantShrugsTheShotRelaxOff) {
  RelaxAfterShot relax;
  ReadAssetFields(relax, R"({"_unpin": 5000, "_force": 30, "_knockOut": true})");
  engine::Rigidbody* chest = Muscle(BodyPart::Chest);
  chest->transform().SetLocalScale(engine::Vector3(2.5f));
  auto* relay = chest->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
  ASSERT_NE(relay, nullptr);
  ASSERT_GT(relay->transform().lossyScale().x, 2);
  RunFor(0.5f);
  ASSERT_TRUE(dummy->IsBalanced());
  ShootAt(BodyPart::Chest, relax);
  EXPECT_FALSE(RunUntil([&] { return !dummy->IsBalanced(); }, 2));
}

}  // namespace
}  // namespace bonebox::test
