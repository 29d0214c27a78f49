// The humanoid's puppet on its balance behaviour: it stands on its idle pose, a hard hit knocks it
// over, it comes to rest and stands up by the clip that fits how it lies.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/puppet/HumanoidFixture.h"

namespace puppet_test {
namespace {

TEST_F(HumanoidTest, StandsBalancedOnItsIdlePoseForTenSeconds) {
  Run(0.5f);
  const float startHeight = human.body(0).position().y;
  for (int i = 0; i < 500; ++i) {
    engine.Step(0.02f);
    ASSERT_EQ(State(), 0) << "at step " << i;
    ASSERT_NEAR(human.body(0).position().y, startHeight, 0.03f) << "at step " << i;
  }
  EXPECT_NEAR(startHeight, 0.95f, 0.05f);
}

struct Knock {
  float push;              // along the character's forward axis, at the pelvis
  const char* standUp;     // the clip that must stand it up
};
void PrintTo(const Knock& k, std::ostream* os) { *os << k.standUp << " after a push of " << k.push; }

class KnockedOver : public HumanoidTest, public ::testing::WithParamInterface<Knock> {};

TEST_P(KnockedOver, FallsLiesStillAndStandsUpByTheClipForHowItLies) {
  Run(1);
  std::vector<std::string> journal;
  human.balance->onLoseBalance.Subscribe([&] { journal.push_back("lose in " + std::to_string(State())); });
  human.balance->onRegainBalance.Subscribe([&] { journal.push_back("regain in " + std::to_string(State())); });
  Rigidbody& pelvis = human.body(0);
  pelvis.GetComponent<MuscleCollisionBroadcaster>()->Hit(1e5f, Vector3(0, 0, GetParam().push), pelvis.worldCenterOfMass());
  engine.Step(0.02f);
  ASSERT_EQ(journal, std::vector<std::string>{"lose in 0"}) << "raised while the state still read balanced";
  EXPECT_EQ(State(), 1);

  ASSERT_TRUE(RunUntil(4, [&] { return human.puppet->IsAtRest(0.15f, 0.6f) && pelvis.position().y < 0.25f; }))
      << "it falls and comes to rest on the ground";
  ASSERT_TRUE(RunUntil(6, [&] { return State() == 2; })) << "it starts to get up once still";
  EXPECT_EQ(human.balance->lastGetUpState(), GetParam().standUp);
  EXPECT_TRUE(human.animator->GetCurrentAnimatorStateInfo(0).IsTag("StandingUp") ||
              human.animator->IsInTransition(0));
  // The clip keeps every joint inside its limits and every body above the floor, so the ragdoll
  // can follow it all the way: it stands at the first go, within the clip and a little settling.
  ASSERT_TRUE(RunUntil(6, [&] { return State() != 2; })) << "the get-up ends";
  EXPECT_EQ(journal, (std::vector<std::string>{"lose in 0", "regain in 0"})) << "balance regained at the first try";
  Run(2);
  EXPECT_EQ(State(), 0);
  EXPECT_NEAR(pelvis.position().y, 0.95f, 0.06f) << "standing again";
}

INSTANTIATE_TEST_SUITE_P(FrontAndBack, KnockedOver,
                         ::testing::Values(Knock{60, "StandUpFront"}, Knock{120, "StandUpFront"},
                                           Knock{-60, "StandUpBack"}, Knock{-75, "StandUpBack"}));

TEST_F(HumanoidTest, HeldDownItSleepsWhereItLies) {
  Run(0.5f);
  human.balance->canGetUp = false;
  human.balance->Unpin();
  Run(8);
  EXPECT_EQ(State(), 1);
  for (int i = 0; i < human.puppet->muscleCount(); ++i) EXPECT_TRUE(human.body(i).IsSleeping()) << "muscle " << i;
  human.balance->canGetUp = true;
  EXPECT_TRUE(RunUntil(3, [&] { return State() == 2; })) << "let go, it gets up";
}

TEST_F(HumanoidTest, WeakHitsAndImmunityKeepItStanding) {
  Run(0.5f);
  struct Case {
    float immunity;
    float unpin;
    int muscle;
    bool falls;
  };
  for (const Case& c : {Case{0, 1000, 11, false}, Case{1000, 1000, 0, false}, Case{1000, 1e5f, 0, true}}) {
    human.balance->BoostImmunity(c.immunity);
    human.puppet->Hit(c.muscle, c.unpin, Vector3(0), Vector3(0));
    Run(0.1f);
    EXPECT_EQ(State() != 0, c.falls) << "unpin " << c.unpin << " with immunity " << c.immunity;
  }
}

struct Thrown {
  const char* what;
  float mass;   // kg
  float speed;  // m/s, straight at the pelvis
  bool unpins;  // the pelvis loses some of its pin
  bool falls;
};
void PrintTo(const Thrown& t, std::ostream* os) { *os << t.what; }

class HitByAThrownBox : public HumanoidTest, public ::testing::WithParamInterface<Thrown> {};

// Contacts with bodies from outside unpin the muscles they strike: a light knock does nothing, a
// heavy box knocks it over.
TEST_P(HitByAThrownBox, UnpinsByTheImpactsImpulse) {
  const Thrown& t = GetParam();
  Run(0.5f);
  Rigidbody& pelvis = human.body(0);
  GameObject* box = engine.CreateGameObject("Box");
  box->transform().SetPosition(pelvis.position() + Vector3(0, 0, 0.6f));
  box->AddComponent<BoxCollider>()->SetSize(Vector3(0.25f));
  auto* body = box->AddComponent<Rigidbody>();
  body->SetMass(t.mass);
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(0, 0, -t.speed));
  float lowestPin = 1;
  for (int i = 0; i < 25; ++i) {
    engine.Step(0.02f);
    lowestPin = std::min(lowestPin, human.puppet->GetMuscle(0)->behaviourPinWeight);
  }
  EXPECT_EQ(lowestPin < 0.99f, t.unpins) << "lowest pelvis pin " << lowestPin;
  EXPECT_EQ(RunUntil(2, [&] { return State() != 0; }), t.falls);
}

INSTANTIATE_TEST_SUITE_P(Boxes, HitByAThrownBox,
                         ::testing::Values(Thrown{"PebbleTap", 0.2f, 2, false, false},
                                           Thrown{"HeavyCrate", 40, 6, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(HumanoidTest, FallBehaviourKnocksItDownThroughTheBalanceBehaviour) {
  Run(0.5f);
  std::vector<int> statesAtLose;
  human.balance->onLoseBalance.Subscribe([&] { statesAtLose.push_back(State()); });
  EXPECT_FALSE(human.puppet->Activate(2)) << "the humanoid lists two behaviours";
  ASSERT_TRUE(human.puppet->Activate(1));
  EXPECT_EQ(statesAtLose, std::vector<int>{0});
  EXPECT_EQ(State(), 1);
  EXPECT_TRUE(RunUntil(15, [&] { return State() == 0; })) << "after the fall the balance behaviour stands it up";
}

TEST_F(HumanoidTest, KilledItFallsForGood) {
  Run(0.5f);
  int loses = 0;
  human.balance->onLoseBalance.Subscribe([&] { ++loses; });
  human.puppet->Kill();
  human.puppet->Kill();
  Run(8);
  EXPECT_EQ(human.puppet->state(), PuppetState::Dead);
  EXPECT_EQ(loses, 1);
  EXPECT_EQ(State(), 1) << "the dead do not get up";
  EXPECT_LT(human.body(0).position().y, 0.3f);
}

// A corpse whose bodies sleep rests: the animator is paused and the bones keep the lying pose.
// Anything that moves one of its bodies (a push, or a limb cut off and kicked) ends the rest, and
// the bones follow the bodies again.
class RestingCorpse : public HumanoidTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestingCorpse, RestsWithItsAnimatorPausedUntilABodyMoves) {
  constexpr int kRightHand = 15;
  const bool sever = GetParam();
  Run(0.5f);
  human.puppet->Kill();
  ASSERT_TRUE(RunUntil(10, [&] { return human.puppet->resting(); })) << "it comes to rest";
  EXPECT_FALSE(human.animator->enabled());
  const Transform& bone = *human.puppet->GetMuscle(kRightHand)->target;
  const Transform& body = human.body(kRightHand).transform();
  const Vector3 boneInBody = glm::inverse(body.rotation()) * (bone.position() - body.position());
  const Vector3 lying = bone.position();
  Run(1);
  EXPECT_EQ(bone.position(), lying) << "the pose stays while it rests";

  if (sever) human.puppet->DisconnectMuscleRecursive(kRightHand, MuscleDisconnectMode::Sever);
  human.body(kRightHand).AddForce(Vector3(0, 4, 0), ForceMode::VelocityChange);
  Run(0.1f);
  EXPECT_FALSE(human.puppet->resting());
  EXPECT_TRUE(human.animator->enabled());
  EXPECT_GT(glm::length(bone.position() - lying), 0.02f) << "the hand's bone follows its body again";
  EXPECT_LT(glm::length(body.position() + body.rotation() * boneInBody - bone.position()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(PushedOrSevered, RestingCorpse, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Severed" : "Pushed"; });

TEST_F(HumanoidTest, WithoutThePuppetItsLyingBodiesFallAsleepByThemselves) {
  // The joints keep the unpinned drives; nothing but the physics puts the bodies to sleep. Its
  // hands and feet slip against the floor now and then, going nowhere: that must not keep them awake.
  human.balance->canGetUp = false;
  Run(0.5f);
  human.balance->Unpin();
  Run(0.02f);
  human.puppet->SetEnabled(false);
  auto allAsleep = [&] {
    for (int i = 0; i < human.puppet->muscleCount(); ++i)
      if (!human.body(i).IsSleeping()) return false;
    return true;
  };
  EXPECT_TRUE(RunUntil(8, allAsleep));
}

}  // namespace
}  // namespace puppet_test
