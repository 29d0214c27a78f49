// The relax system on a light-puppet character: health thresholds relax the upper body, blows
// from body parts relax the half they struck (the legs both halves), a negative blow knocks the
// character over, and the collision applier strikes only bodies that receive blows.
#include <gtest/gtest.h>

#include "game/characters/HealthContainer.h"
#include "game/characters/relax/RelaxCollisionApplyer.h"
#include "game/characters/relax/RelaxSystem.h"
#include "tests/game/characters/lightpuppet/LightPuppetRig.h"

namespace lightpuppet_test {
namespace {

using bonebox::RelaxInfo;
using bonebox::RelaxSender;

// The senders sit on the bodies of muscle 7, an arm, and muscle 2, a leg. SetUp only adds
// components; each test then calls Fit to choose which sender belongs to which half and to start
// the rig.
class RelaxSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* character = &rig.ragdollBalance->gameObject();
    health = character->AddComponent<bonebox::HealthContainer>();
    health->SetMaxHealth(100);
    arm = rig.puppet->GetMuscle(7)->body()->gameObject().AddComponent<RelaxSender>();
    leg = rig.puppet->GetMuscle(2)->body()->gameObject().AddComponent<RelaxSender>();
    relax = character->AddComponent<bonebox::RelaxSystem>();
  }
  // Configure comes before the rig starts, so the relax system already has its health, ragdoll and
  // senders when it begins to run.
  void Fit(std::vector<RelaxSender*> upper, std::vector<RelaxSender*> lower) {
    bonebox::RelaxSystem::Setup setup;
    setup.health = health;
    setup.ragdoll = rig.ragdollBalance;
    // The order matters because the first entry that matches wins. With 75 listed first, a health
    // of 40 still takes 0.1 and the 0.3 entry is never reached.
    setup.thresholds = {{75, 0.1f}, {50, 0.3f}};
    setup.upperBody = std::move(upper);
    setup.lowerBody = std::move(lower);
    relax->Configure(setup);
    rig.Start();
  }
  float Upper() const { return rig.ragdollBalance->CurrentUpperBodyPinWeight(); }
  float Lower() const { return rig.ragdollBalance->CurrentLowerBodyPinWeight(); }

  Engine engine;
  LightPuppetRig rig{engine};
  bonebox::HealthContainer* health = nullptr;
  RelaxSender* arm = nullptr;
  RelaxSender* leg = nullptr;
  bonebox::RelaxSystem* relax = nullptr;
};

// Relaxing adds up from loss to loss: 80 leaves the weight at 1, 60 takes off 0.1 for 0.9, and 40
// takes off another 0.1 for 0.8.
TEST_F(RelaxSystemTest, EachLossUnderAThresholdRelaxesTheUpperBodyByTheFirstMatchingEntry) {
  Fit({arm}, {leg});
  health->DecreaseHealthCount(20);  // 80: above every threshold
  EXPECT_FLOAT_EQ(Upper(), 1);
  health->DecreaseHealthCount(20);  // 60
  EXPECT_FLOAT_EQ(Upper(), 0.9f);
  health->DecreaseHealthCount(20);  // 40: still the first entry that matches
  EXPECT_FLOAT_EQ(Upper(), 0.8f);
  EXPECT_FLOAT_EQ(Lower(), 1) << "health never relaxes the legs";
}

TEST_F(RelaxSystemTest, BlowsRelaxTheHalfTheyStruckAndANegativeOneKnocksOver) {
  struct Case {
    bool fromLeg;
    float value;
    float upper, lower;
    bool knockedOver;
  };
  // An arm blow of 0.25 lowers only the upper weight to 0.75, while the same blow from a leg
  // lowers both. A blow of 3 stops at 0 instead of going below it, and -1 unbalances the character
  // but leaves both weights at 1.
  const Case cases[] = {
      {false, 0.25f, 0.75f, 1, false}, {true, 0.25f, 0.75f, 0.75f, false}, {false, 0, 1, 1, false},
      {true, 3, 0, 0, false},          {false, -1, 1, 1, true},            {true, -1, 1, 1, true},
  };
  for (const Case& c : cases) {
    // Relaxing lasts, so each case gets an engine and a rig of its own; on a shared one the
    // weights of earlier cases would carry over.
    Engine caseEngine;
    LightPuppetRig r(caseEngine);
    auto* a = r.puppet->GetMuscle(7)->body()->gameObject().AddComponent<RelaxSender>();
    auto* l = r.puppet->GetMuscle(2)->body()->gameObject().AddComponent<RelaxSender>();
    auto* system = r.ragdollBalance->gameObject().AddComponent<bonebox::RelaxSystem>();
    // No health container is set here, so the blows have to work without one.
    bonebox::RelaxSystem::Setup setup;
    setup.ragdoll = r.ragdollBalance;
    setup.upperBody = {a};
    setup.lowerBody = {l};
    system->Configure(setup);
    r.Start();
    (c.fromLeg ? l : a)->Relax(RelaxInfo(c.value));
    EXPECT_FLOAT_EQ(r.ragdollBalance->CurrentUpperBodyPinWeight(), c.upper) << c.value << " leg " << c.fromLeg;
    EXPECT_FLOAT_EQ(r.ragdollBalance->CurrentLowerBodyPinWeight(), c.lower) << c.value << " leg " << c.fromLeg;
    // Comparing the two flags also checks the cases that must not knock over, among them the blow
    // of 3 that takes both weights to 0.
    EXPECT_EQ(r.ragdollBalance->CurrentState() == RagdollState::Unbalanced, c.knockedOver) << c.value;
  }
}

// The leg is heard once for each list, and each time it counts as a lower-body blow that relaxes
// both halves. One blow of 0.1 thus takes 0.2 off each weight.
TEST_F(RelaxSystemTest, ASenderListedTwiceRelaxesBothHalvesTwiceAndDisablingStopsListening) {
  Fit({leg}, {leg});
  leg->Relax(RelaxInfo(0.1f));
  EXPECT_FLOAT_EQ(Upper(), 0.8f);
  EXPECT_FLOAT_EQ(Lower(), 0.8f);
  relax->SetEnabled(false);
  leg->Relax(RelaxInfo(0.1f));
  // A loss down to 40 would match a threshold if the system still listened, so the unchanged
  // weight covers the health side as well as the blows.
  health->DecreaseHealthCount(60);
  EXPECT_FLOAT_EQ(Upper(), 0.8f);
  EXPECT_FALSE(leg->Relaxed.HasSubscribers());
}

TEST_F(RelaxSystemTest, TheCollisionApplierStrikesOnlyBodiesThatReceiveBlows) {
  Fit({arm}, {leg});
  GameObject* club = engine.CreateGameObject("Club");
  auto* applier = club->AddComponent<bonebox::RelaxCollisionApplyer>();
  applier->SetRelaxInfo(RelaxInfo(0.4f));
  GameObject* crate = engine.CreateGameObject("Crate");
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>();
  GameObject* wall = engine.CreateGameObject("Wall");
  wall->AddComponent<BoxCollider>();

  // The contacts are made by hand and passed straight to the handler, so no physics step is
  // needed. Only the collider is set.
  Collision contact;
  contact.collider = wall->GetComponent<Collider>();
  applier->OnCollisionEntered(contact);  // no body
  contact.collider = crate->GetComponent<Collider>();
  applier->OnCollisionEntered(contact);  // a body that takes no blows
  EXPECT_FLOAT_EQ(Upper(), 1);
  // This body carries the leg's sender, so the blow of 0.4 lowers both halves from 1 to 0.6.
  contact.collider = rig.puppet->GetMuscle(2)->body()->GetComponent<Collider>();
  applier->OnCollisionEntered(contact);
  EXPECT_FLOAT_EQ(Upper(), 0.6f);
  EXPECT_FLOAT_EQ(Lower(), 0.6f);
}

}  // namespace
}  // namespace lightpuppet_test
