// Sleeping: settled joint chains fall asleep (a lying ragdoll is covered by the puppet tests), and
// static colliders (which count as asleep, so a
// body resting on them costs nothing) still bring their contacts with sleeping bodies up to date
// when they appear, move or have their pairs refiltered.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::test {
namespace {

struct ChainCase {
  const char* name;
  Vector3 linkSize;
  float slerpSpring;  // 0: no drive
};

class SettledChainTest : public PhysicsFixture, public ::testing::WithParamInterface<ChainCase> {
 protected:
  // 16 links along X joined by limited configurable joints, dropped from 1 m onto the floor.
  std::vector<Rigidbody*> Chain(const ChainCase& c) {
    std::vector<Rigidbody*> links;
    const float gap = c.linkSize.x * 1.1f;
    for (int i = 0; i < 16; ++i) {
      GameObject* link = Box(Vector3(i * gap, 1, 0), c.linkSize);
      auto* body = link->GetComponent<Rigidbody>();
      if (!links.empty()) {
        auto* joint = link->AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(links.back());
        joint->SetAnchor(Vector3(-gap / 2, 0, 0));
        joint->SetXMotion(ConfigurableJointMotion::Locked);
        joint->SetYMotion(ConfigurableJointMotion::Locked);
        joint->SetZMotion(ConfigurableJointMotion::Locked);
        joint->SetAngularXMotion(ConfigurableJointMotion::Limited);
        joint->SetAngularYMotion(ConfigurableJointMotion::Limited);
        joint->SetAngularZMotion(ConfigurableJointMotion::Limited);
        joint->SetLowAngularXLimit({-30, 0, 0});
        joint->SetHighAngularXLimit({30, 0, 0});
        joint->SetAngularYLimit({45, 0, 0});
        joint->SetAngularZLimit({45, 0, 0});
        if (c.slerpSpring > 0) {
          joint->SetRotationDriveMode(RotationDriveMode::Slerp);
          joint->SetSlerpDrive({c.slerpSpring, c.slerpSpring / 10, 1000});
        }
      }
      links.push_back(body);
    }
    return links;
  }
};

TEST_P(SettledChainTest, FallsAsleepWithinEightSeconds) {
  Floor();

  const std::vector<Rigidbody*> links = Chain(GetParam());
  auto allAsleep = [&] {
    for (Rigidbody* b : links)
      if (!b->IsSleeping()) return false;
    return true;
  };
  int steps = 0;
  while (!allAsleep() && steps < 400) Step(), ++steps;
  EXPECT_TRUE(allAsleep()) << "still awake after " << steps * kDt << " s";
  // Asleep means still: nothing drifts while it lies there.
  const Vector3 before = links[7]->position();
  Step(50);
  EXPECT_TRUE(allAsleep());
  EXPECT_EQ(links[7]->position(), before);
}

INSTANTIATE_TEST_SUITE_P(Chains, SettledChainTest,
                         ::testing::Values(ChainCase{"Boxes", Vector3(0.4f, 0.2f, 0.2f), 50},
                                           ChainCase{"SmallLimbs", Vector3(0.1f, 0.05f, 0.05f), 5},
                                           ChainCase{"Undriven", Vector3(0.4f, 0.2f, 0.2f), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A floating body whose velocity each step is set straight on the Bullet body (no wake-up), the
// way a contact or a limit would leave it: jitter that goes nowhere must not keep it awake, and
// steady motion just over the threshold must.
struct MotionCase {
  const char* name;
  float (*velocity)(int step);  // m/s along X at the step
  bool sleeps;                  // within 4 s
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class SleepMotionTest : public PhysicsFixture, public ::testing::WithParamInterface<MotionCase> {
 protected:
  // Runs up to `steps` steps with the velocity of each; the step it fell asleep at, or -1.
  int StepsToSleep(float (*velocity)(int), int steps) {
    GameObject* o = Box(Vector3(0), Vector3(0.2f));
    auto* body = o->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    for (int i = 0; i < steps; ++i) {
      body->bulletBody()->setLinearVelocity(btVector3(velocity(i), 0, 0));
      Step();
      if (body->IsSleeping()) return i;
    }
    return -1;
  }
};

TEST_P(SleepMotionTest, StillnessIsJudgedOnTheAveragedVelocity) {
  EXPECT_EQ(StepsToSleep(GetParam().velocity, 200) >= 0, GetParam().sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, SleepMotionTest,
    ::testing::Values(
        // A 0.3 m/s jolt there and back every 10 steps (three times the threshold).
        MotionCase{"JitterInPlace", [](int i) { return i % 10 == 0 ? 0.3f : i % 10 == 1 ? -0.3f : 0.0f; }, true},
        MotionCase{"JoltsOneWay", [](int i) { return i % 10 == 0 ? 0.3f : 0.0f; }, true},
        MotionCase{"SteadyCreep", [](int) { return 0.15f; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SleepMotionTest, ABodyThatStartsToFallAfterLyingStillIsNotPutToSleepOnTheWay) {
  // Whichever step of the 2 s stillness count the fall begins at, it is never put to sleep once
  // seen moving (asleep at the fall's first step means it was judged still the step before).
  static int start = 0;
  for (start = 80; start <= 110; ++start) {
    const int slept = StepsToSleep([](int i) { return i < start ? 0.0f : -9.81f * 0.02f * (i - start + 1); }, start + 20);
    EXPECT_LE(slept, start) << "asleep at step " << slept - start + 1 << " of a fall from step " << start;
  }
}

struct Journal {
  int enter = 0, exit = 0;
};

class Listener : public Component, public ICollisionHandler {
 public:
  Journal* journal = nullptr;
  void OnCollisionEnter(const Collision&) override { ++journal->enter; }
  void OnCollisionExit(const Collision&) override { ++journal->exit; }
};

class StaticContactTest : public PhysicsFixture {
 protected:
  // A box put to sleep where it rests on a static floor.
  void SetUp() override {
    floor = Floor();
    box = Box(Vector3(0, 0.5f, 0));
    box->AddComponent<Listener>()->journal = &journal;
    Step(5);
    box->GetComponent<Rigidbody>()->Sleep();
    Step(2);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    journal = {};
  }
  Journal journal;
  GameObject* floor = nullptr;
  GameObject* box = nullptr;
};

TEST_F(StaticContactTest, AStaticColliderMovedAwayFromASleepingBodyRaisesExit) {
  // 3 cm down: past the contact distance, still within the bounds margin (the pair stays).
  floor->transform().SetPosition(Vector3(0, -0.53f, 0));
  Step(2);
  EXPECT_EQ(journal.exit, 1);
  // Woken, it comes down onto the floor where it now is.
  EXPECT_FALSE(box->GetComponent<Rigidbody>()->IsSleeping());
  Step(30);
  EXPECT_NEAR(box->transform().position().y, 0.47f, 0.01f);
}

TEST_F(StaticContactTest, AStaticColliderAddedUnderASleepingBodyRaisesEnter) {
  GameObject* plate = Box(Vector3(2, 0.5f, 0), Vector3(1), false);
  plate->transform().SetPosition(Vector3(0, 0.5f, 0.9f));  // overlapping the box's side
  Step(2);
  EXPECT_EQ(journal.enter, 1);
}

TEST_F(StaticContactTest, RefilteringPairsKeepsTheRestingContact) {
  // Dropping and rebuilding the pairs must not read as the box leaving the floor.
  PhysicsWorld::Of(engine).IgnoreLayerCollision(3, 4, true);
  Step(3);
  EXPECT_EQ(journal.exit, 0);
  EXPECT_EQ(journal.enter, 0);
}

// A sleeping two-crate stack on a static floor loses its support in one of these ways; the top
// crate must come down, not hang where it slept.
struct SupportCase {
  const char* name;
  void (*take)(Engine& engine, GameObject& floor, GameObject& lower);
};

class LostSupportTest : public PhysicsFixture, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(LostSupportTest, ASleepingStackComesDownWhenItsSupportGoes) {
  GameObject* floor = Floor();
  GameObject* lower = Box(Vector3(0, 0.5f, 0));
  GameObject* top = Box(Vector3(0, 1.5f, 0));
  Step(5);
  for (GameObject* o : {lower, top}) o->GetComponent<Rigidbody>()->Sleep();
  Step(2);
  ASSERT_TRUE(top->GetComponent<Rigidbody>()->IsSleeping());
  ASSERT_TRUE(lower->GetComponent<Rigidbody>()->IsSleeping());
  const float slept = top->transform().position().y;
  GetParam().take(engine, *floor, *lower);
  Step(40);
  EXPECT_LT(top->transform().position().y, slept - 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Supports, LostSupportTest,
    ::testing::Values(
        SupportCase{"FloorDestroyed", [](Engine& e, GameObject& floor, GameObject&) { e.Destroy(&floor); }},
        SupportCase{"FloorDisabled",
                    [](Engine&, GameObject& floor, GameObject&) { floor.GetComponent<BoxCollider>()->SetEnabled(false); }},
        SupportCase{"FloorMovedDown",
                    [](Engine&, GameObject& floor, GameObject&) { floor.transform().SetPosition(Vector3(0, -0.8f, 0)); }},
        SupportCase{"FloorMadeThinner",
                    [](Engine&, GameObject& floor, GameObject&) { floor.GetComponent<BoxCollider>()->SetSize(Vector3(40, 0.2f, 40)); }},
        SupportCase{"LowerCrateDestroyed", [](Engine& e, GameObject&, GameObject& lower) { e.Destroy(&lower); }},
        SupportCase{"LowerCrateDeactivated", [](Engine&, GameObject&, GameObject& lower) { lower.SetActive(false); }},
        SupportCase{"LowerCrateTeleported",
                    [](Engine&, GameObject&, GameObject& lower) { lower.transform().SetPosition(Vector3(5, 0.5f, 0)); }},
        SupportCase{"LowerCrateKinematicAndMoved",
                    [](Engine&, GameObject&, GameObject& lower) {
                      auto* body = lower.GetComponent<Rigidbody>();
                      body->SetIsKinematic(true);
                      body->MovePosition(Vector3(5, 0.5f, 0));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
