// A standing puppet that nothing touches follows its animation kinematically, and turns physical
// at once, before the contact or the push lands, when something comes near, strikes or pushes it.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/FixedJoint.h"
#include "tests/engine/puppet/HumanoidFixture.h"

namespace puppet_test {
namespace {

bool AllKinematic(const Humanoid& h) {
  for (const Muscle& m : h.puppet->muscles())
    if (!m.body()->isKinematic()) return false;
  return true;
}

bool NoneKinematic(const Humanoid& h) {
  for (const Muscle& m : h.puppet->muscles())
    if (m.body()->isKinematic()) return false;
  return true;
}

class Untouched : public HumanoidTest {
 protected:
  // Stands until the puppet follows untouched.
  void Settle() {
    ASSERT_TRUE(RunUntil(3, [&] { return human.puppet->untouched(); })) << "a standing puppet goes untouched";
    ASSERT_TRUE(AllKinematic(human));
  }
};

TEST_F(Untouched, AfterTheSettleTimeItFollowsItsAnimationKinematicallyStillActive) {
  const float settle = human.puppet->untouchedSettleTime();
  Run(settle * 0.8f);
  EXPECT_FALSE(human.puppet->untouched()) << "not before the settle time";
  EXPECT_TRUE(NoneKinematic(human));
  Settle();
  EXPECT_EQ(human.puppet->mode(), PuppetMode::Active);
  EXPECT_EQ(State(), 0);
  // The bodies sit on their targets, where the pinned bodies stood, and stay there.
  for (int i = 0; i < 200; ++i) {
    engine.Step(0.02f);
    ASSERT_TRUE(human.puppet->untouched()) << "at step " << i;
    ASSERT_NEAR(human.body(0).position().y, 0.95f, 0.05f);
    for (const Muscle& m : human.puppet->muscles()) ASSERT_LT(human.puppet->PinDrift(m), 0.01f) << "muscle " << m.index;
  }
}

TEST_F(Untouched, SwitchedOffItStaysPinned) {
  human.puppet->SetKinematicWhenUntouched(false);
  Run(3);
  EXPECT_FALSE(human.puppet->untouched());
  EXPECT_TRUE(NoneKinematic(human));
}

struct Thrown {
  const char* what;
  float mass;   // kg
  float speed;  // m/s, straight at the pelvis
  bool falls;
};
void PrintTo(const Thrown& t, std::ostream* os) { *os << t.what; }

class ThrownAtAnUntouchedPuppet : public ::testing::TestWithParam<Thrown> {};

// Records the pelvis's contacts as its behaviours hear them.
class PelvisContacts : public Component, public ICollisionHandler {
 public:
  std::function<void(const Collision&)> onEnter;
  void OnCollisionEnter(const Collision& c) override {
    if (onEnter) onEnter(c);
  }
};

struct ThrowResult {
  float impulse = 0;
  bool physicalAtContact = false;
  bool fell = false;
};

// A box thrown at the pelvis of a humanoid that has stood for 2 s, in an engine of its own.
ThrowResult ThrowAtTheStandingHumanoid(const Thrown& t, bool kinematicWhenUntouched) {
  log::LogCapture log;
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  MakeGround(engine);
  Humanoid h = Humanoid::Spawn(store);
  ThrowResult r;
  if (!h.puppet) return r;
  h.puppet->SetKinematicWhenUntouched(kinematicWhenUntouched);
  for (int i = 0; i < 100; ++i) engine.Step(0.02f);
  EXPECT_EQ(h.puppet->untouched(), kinematicWhenUntouched);
  Rigidbody& pelvis = h.body(0);
  pelvis.gameObject().AddComponent<PelvisContacts>()->onEnter = [&](const Collision& c) {
    if (r.impulse > 0 || !c.rigidbody || c.rigidbody->gameObject().name() != "Box") return;
    r.impulse = glm::length(c.impulse);
    r.physicalAtContact = !h.puppet->untouched() && !pelvis.isKinematic();
  };
  GameObject* box = engine.CreateGameObject("Box");
  box->transform().SetPosition(pelvis.position() + Vector3(0, 0, 0.8f));
  box->AddComponent<BoxCollider>()->SetSize(Vector3(0.25f));
  auto* body = box->AddComponent<Rigidbody>();
  body->SetMass(t.mass);
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(0, 0, -t.speed));
  for (int i = 0; i < 150; ++i) {
    engine.Step(0.02f);
    r.fell = r.fell || !h.puppet->IsBalanced();
  }
  return r;
}

// The box's contact reaches the muscle and the balance behaviour as it does on a pinned puppet,
// with the same impulse, and the puppet is physical by the step of the contact.
TEST_P(ThrownAtAnUntouchedPuppet, IsPhysicalByTheContactWhichReachesItsBehavioursWithTheSameImpulse) {
  const ThrowResult pinned = ThrowAtTheStandingHumanoid(GetParam(), false);
  const ThrowResult untouched = ThrowAtTheStandingHumanoid(GetParam(), true);
  ASSERT_GT(pinned.impulse, 0) << "the box strikes the pelvis";
  EXPECT_TRUE(untouched.physicalAtContact);
  EXPECT_NEAR(untouched.impulse, pinned.impulse, pinned.impulse * 0.1f) << "the same blow as on the pinned puppet";
  EXPECT_EQ(pinned.fell, GetParam().falls);
  EXPECT_EQ(untouched.fell, GetParam().falls);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ThrownAtAnUntouchedPuppet,
                         ::testing::Values(Thrown{"PebbleTap", 0.2f, 2, false}, Thrown{"HeavyCrate", 40, 6, true}),
                         [](const auto& info) { return std::string(info.param.what); });

struct Push {
  const char* name;
  std::function<void(Humanoid&)> apply;
};
void PrintTo(const Push& p, std::ostream* os) { *os << p.name; }

class PushedWhileUntouched : public Untouched, public ::testing::WithParamInterface<Push> {};

// Whatever pushes a muscle finds the puppet physical at once, and the push moves it.
TEST_P(PushedWhileUntouched, TurnsPhysicalAtOnceAndThePushLands) {
  Settle();
  const Vector3 hand = human.body(11).position();
  GetParam().apply(human);
  EXPECT_FALSE(human.puppet->untouched());
  EXPECT_TRUE(NoneKinematic(human));
  EXPECT_EQ(human.puppet->mode(), PuppetMode::Active);
  engine.Step(0.02f);
  EXPECT_GT(glm::length(human.body(11).position() - hand), 0.005f) << "the hand was pushed";
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, PushedWhileUntouched,
    ::testing::Values(
        Push{"Impulse", [](Humanoid& h) { h.body(11).AddForce(Vector3(0, 0, 8), ForceMode::Impulse); }},
        Push{"Explosion",
             [](Humanoid& h) { h.body(11).AddExplosionForce(400, h.body(11).position() + Vector3(0, 0, -1), 5, 0, ForceMode::Force); }},
        Push{"GravityGunPull", [](Humanoid& h) { h.body(11).SetVelocity(Vector3(0, 0, 3)); }},
        Push{"Shot",
             [](Humanoid& h) {
               Rigidbody& b = h.body(11);
               b.GetComponent<MuscleCollisionBroadcaster>()->Hit(2000, Vector3(0, 0, 5), b.worldCenterOfMass());
             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Untouched, AGrabJointOnAMuscleTurnsItPhysicalAtTheStepItIsBuilt) {
  Settle();
  GameObject* hand = engine.CreateGameObject("Grabber");
  hand->transform().SetPosition(human.body(11).position());
  hand->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* joint = human.body(11).gameObject().AddComponent<FixedJoint>();
  joint->SetConnectedBody(hand->GetComponent<Rigidbody>());
  engine.Step(0.02f);
  EXPECT_FALSE(human.puppet->untouched());
  EXPECT_TRUE(NoneKinematic(human));
  // Held there while the grabber pulls the hand away.
  hand->transform().SetPosition(hand->transform().position() + Vector3(0, 0, 0.3f));
  Run(0.5f);
  EXPECT_FALSE(human.puppet->untouched()) << "a body jointed to it keeps it physical";
}

TEST_F(Untouched, LosingBalanceFindsItPhysicalWhenTheListenersRun) {
  Settle();
  bool physical = false;
  human.balance->onLoseBalance.Subscribe([&] { physical = NoneKinematic(human); });
  human.balance->Unpin();
  EXPECT_TRUE(physical);
  EXPECT_EQ(State(), 1);
}

TEST_F(Untouched, ABehaviourOrModeSwitchEndsIt) {
  Settle();
  human.puppet->SwitchToMode(PuppetMode::Kinematic);
  EXPECT_FALSE(human.puppet->untouched());
  human.puppet->SwitchToMode(PuppetMode::Active);
  EXPECT_TRUE(NoneKinematic(human));
  Settle();
  human.puppet->SetNormalMode(PuppetNormalMode::AlwaysActive);
  EXPECT_FALSE(human.puppet->untouched());
  Run(3);
  EXPECT_FALSE(human.puppet->untouched()) << "the physical pose is shown: it stays physical";
}

TEST_F(Untouched, BackToKinematicOnlyAfterASettleTimeWithPinsRegained) {
  Settle();
  human.puppet->Hit(11, 3000, Vector3(0, 0, 1), human.body(11).worldCenterOfMass());
  ASSERT_FALSE(human.puppet->untouched());
  float physicalFor = 0;
  ASSERT_TRUE(RunUntil(5, [&] {
    physicalFor += 0.02f;
    return human.puppet->untouched();
  }));
  EXPECT_EQ(State(), 0) << "the knock left it standing";
  // The pin loss regains first (at regainPinSpeed), then the settle time runs.
  EXPECT_GE(physicalFor, human.puppet->untouchedSettleTime());
  EXPECT_FLOAT_EQ(human.balance->PinLoss(11), 0);
}

struct Neighbour {
  const char* what;
  bool body;  // a heavy crate on the floor, else a static block
  float gap;  // m between the left calf's bounds and the thing
  bool untouched;
};
void PrintTo(const Neighbour& n, std::ostream* os) { *os << n.what; }

class StandingBeside : public Untouched, public ::testing::WithParamInterface<Neighbour> {};

// Something resting against it raises no new contact, yet keeps it physical; the floor under its
// feet and things a little way off do not.
TEST_P(StandingBeside, StaysPhysicalOnlyWhileSomethingTouches) {
  const Neighbour& n = GetParam();
  Run(0.5f);
  btVector3 min, max;
  human.body(2).bulletBody()->getAabb(min, max);
  const float size = 0.4f;
  GameObject* thing = engine.CreateGameObject("Thing");
  thing->transform().SetPosition(Vector3(max.x() + n.gap + size / 2, size / 2, (min.z() + max.z()) / 2));
  thing->AddComponent<BoxCollider>()->SetSize(Vector3(size));
  if (n.body) thing->AddComponent<Rigidbody>()->SetMass(200);
  Run(3);
  EXPECT_EQ(human.puppet->untouched(), n.untouched);
  EXPECT_EQ(State(), 0);
}

INSTANTIATE_TEST_SUITE_P(Things, StandingBeside,
                         ::testing::Values(Neighbour{"CrateAgainstTheLeg", true, 0.0f, false},
                                           Neighbour{"CrateAMetreOff", true, 1.0f, true},
                                           Neighbour{"BlockAgainstTheLeg", false, 0.0f, false},
                                           Neighbour{"BlockAMetreOff", false, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace puppet_test
