// Shots and swings against the shipped humanoid: the body parts its template carries on every
// muscle bring damage to its health with their region's multiplier, the shot relax knocks it down by physics, and giants and
// rigs without a character shrug off the knock-out.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/firearms/Firearm.h"
#include "game/combat/shotreactors/ShotReactors.h"
#include "game/effects/core/ThudraMaterial.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {
namespace {

// The tests share one dummy that stands in balance before anything hits it. Part and Muscle look
// up a limb by its type, and ShootAt fires one shot at it with a single reactor attached to the
// gun.
class RagdollShotTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  // The dummy standing at the origin, and a gun 3 m in front of it.
  void SetUp() override {
    dummy = Spawn(testing::kDummyRecord);
    ASSERT_NE(dummy, nullptr);
    system = dummy->gameObject().GetComponent<CharacterDamageSystem>();
    ASSERT_NE(system, nullptr);
    // The dummy needs a second to find its footing. Without the check after it, a dummy that never
    // stood up would look like one that was knocked down.
    RunFor(1);
    ASSERT_TRUE(dummy->IsBalanced());
  }
  HumanBodyPart* Part(BodyPart type) {
    // The search goes over the rig's muscles and not over child objects, so what it returns is a
    // part that physics moves. Muscles without a body are skipped, the first match wins, and null
    // means that the rig has no such part.
    for (const engine::Muscle& muscle : dummy->PuppetRig()->muscles()) {
      engine::Rigidbody* body = muscle.rigidbody.Get();
      HumanBodyPart* part = body ? body->gameObject().GetComponent<HumanBodyPart>() : nullptr;
      if (part && part->BodyPartType() == type) return part;
    }
    return nullptr;
  }
  engine::Rigidbody* Muscle(BodyPart type) {
    HumanBodyPart* part = Part(type);
    return part ? part->Rigidbody() : nullptr;
  }
  // Shoots `reactor` at the muscle of `type` from 3 m in front.
  void ShootAt(BodyPart type, ShotReactor& reactor) {
    engine::Rigidbody* target = Muscle(type);
    ASSERT_NE(target, nullptr);
    const engine::Vector3 at = target->worldCenterOfMass();
    const engine::Vector3 from = at + engine::Vector3(0, 0, 3);
    // The reactor hears the gun only between Init and Dispose, so the shot must fall between them.
    // Disposing also matters because the reactor belongs to the test and is gone before the gun.
    reactor.Init(&gun);
    gun.Shot(from, glm::normalize(at - from));
    reactor.Dispose();
  }

  RagdollCharacterController* dummy = nullptr;
  CharacterDamageSystem* system = nullptr;
  Firearm gun;
};

TEST_F(RagdollShotTest, EveryMuscleIsAPartOfOneRegionAndHeadShotsCountTheirMultiplier) {
  size_t senders = 0;
  for (const engine::Muscle& muscle : dummy->PuppetRig()->muscles()) {
    HumanBodyPart* part = muscle.rigidbody->gameObject().GetComponent<HumanBodyPart>();
    ASSERT_NE(part, nullptr) << muscle.rigidbody->gameObject().name();
    EXPECT_NE(system->BodyPartOf(part), nullptr) << muscle.rigidbody->gameObject().name();
  }
  // The loop above shows that each muscle has a region. If the senders of all regions also add up
  // to the number of muscles, none is listed twice.
  for (const auto& region : system->BodyParts()) senders += region->DamageSenders().size();
  EXPECT_EQ(senders, dummy->PuppetRig()->muscles().size()) << "each muscle in one region only";
  ASSERT_NE(Muscle(BodyPart::Pelvis), nullptr);
  ASSERT_NE(Muscle(BodyPart::LeftForearm), nullptr);
  HealthContainer* health = dummy->CharacterHealth();
  const int before = health->CurentHealth();
  HumanBodyPart* head = Part(BodyPart::Head);
  head->TakeDamage(Damage(4.3f, nullptr, nullptr, DamageType::Shot, {}, {}, {}));  // × 2.5: 10.75 → 10
  EXPECT_EQ(health->CurentHealth(), before - 10);
  head->TakeDamage(Damage(4.3f, nullptr, nullptr, DamageType::Explosion, {}, {}, {}));  // no multiplier: 4
  // The fraction is dropped for each blow by itself: 10 and 4 make 14, whereas 10.75 and 4.3 added
  // first would come to 15.
  EXPECT_EQ(health->CurentHealth(), before - 14);
}

TEST_F(RagdollShotTest, TheShotRelaxKnocksTheCharacterDownByPhysics) {
  RelaxAfterShot relax;
  ReadAssetFields(relax, R"({"_unpin": 5000, "_force": 30, "_knockOut": true})");
  ShootAt(BodyPart::Chest, relax);
  // The wait ends as soon as the balance is lost, and fails if that has not happened after 2
  // seconds.
  EXPECT_TRUE(RunUntil([&] { return !dummy->IsBalanced(); }, 2));
}

TEST_F(RagdollShotTest, AGiantShrugsTheShotRelaxOff) {
  RelaxAfterShot relax;
  ReadAssetFields(relax, R"({"_unpin": 5000, "_force": 30, "_knockOut": true})");
  engine::Rigidbody* chest = Muscle(BodyPart::Chest);
  // The scale of 2.5 is applied to the chest alone, and the check below makes sure that the
  // relay's overall scale is above 2.
  chest->transform().SetLocalScale(engine::Vector3(2.5f));
  auto* relay = chest->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
  ASSERT_NE(relay, nullptr);
  ASSERT_GT(relay->transform().lossyScale().x, 2);
  // Half a second passes after the resizing and the balance is checked again, so that a fall
  // caused by the new size is not blamed on the shot.
  RunFor(0.5f);
  ASSERT_TRUE(dummy->IsBalanced());
  ShootAt(BodyPart::Chest, relax);
  // The relax settings are those that knock the normal dummy down in the test above. Here the full
  // 2 seconds must pass without a fall.
  EXPECT_FALSE(RunUntil([&] { return !dummy->IsBalanced(); }, 2));
}

}  // namespace
}  // namespace bonebox::test
