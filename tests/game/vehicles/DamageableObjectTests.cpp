// The float health of vehicle parts: capped hits, death once, restore, the largest damage of a
// step, and a part that first hangs loose and then comes off.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/damage/DamageableObject.h"
#include "game/vehicles/damage/DetachableObject.h"
#include "game/vehicles/deformation/DamageData.h"

namespace bonebox {
namespace {

using Korvel::DamageableObject;
using Korvel::DetachableObject;

// Builds single parts and records health changes and deaths as text in one list, so a test can
// compare the values and their order together.
class DamageableObjectTest : public ::testing::Test {
 protected:
  DamageableObject* Part(float health, float maxDamage = 1e30f) {
    // Authored before it wakes, as a template would: the starting health is read at wake-up.
    engine::GameObject* fresh = engine.CreateGameObject("Part");
    fresh->SetActive(false);
    auto* part = fresh->AddComponent<DamageableObject>();
    part->SetHealth(health);
    part->SetMaxDamage(maxDamage);
    fresh->SetActive(true);
    // The listeners are added after the part wakes, so anything raised at wake-up stays out of the
    // list. The cast cuts fractions off, which is why the tests use whole numbers.
    part->OnChangeHealthAction.Subscribe([this](float change) { events.push_back("change " + std::to_string(static_cast<int>(change))); });
    part->OnDeathAction.Subscribe([this] { events.push_back("death"); });
    return part;
  }

  engine::Engine engine;
  std::vector<std::string> events;
};

TEST_F(DamageableObjectTest, AHitIsCappedAndTheHealthShareFollows) {
  DamageableObject* part = Part(100, 20);
  // The hit of 30 is cut to the cap of 20: 100 - 20 = 80, and 80 / 100 gives the share 0.8.
  part->SetDamage(30);
  EXPECT_FLOAT_EQ(part->Health(), 80);
  EXPECT_FLOAT_EQ(part->HealthPercent(), 0.8f);
  EXPECT_EQ(events, std::vector<std::string>{"change -20"});
}

TEST_F(DamageableObjectTest, ADeadlyHitReportsItsFullDamageDiesOnceAndRestoreGivesItBack) {
  DamageableObject* part = Part(100);
  part->SetDamage(150);
  // Health may go below zero: 100 - 150 = -50, and the event carries the full -150. The share
  // stops at 0.
  EXPECT_FLOAT_EQ(part->Health(), -50);
  EXPECT_FLOAT_EQ(part->HealthPercent(), 0);
  part->SetDamage(10);  // a dead part takes nothing more
  part->Kill();
  EXPECT_EQ(events, (std::vector<std::string>{"change -150", "death"}));
  part->RestoreObject();
  EXPECT_FLOAT_EQ(part->Health(), 100);
  // Going from -50 back to 100 is a change of 150, not 100.
  EXPECT_EQ(events.back(), "change 150");
  events.clear();
  part->RestoreObject();  // at full health: nothing to report
  EXPECT_TRUE(events.empty());
}

TEST_F(DamageableObjectTest, NegativeDamageDealsNothingButIsStillReported) {
  DamageableObject* part = Part(100);
  part->SetDamage(-5);
  EXPECT_FLOAT_EQ(part->Health(), 100);
  EXPECT_EQ(events, std::vector<std::string>{"change 0"});
}

TEST_F(DamageableObjectTest, APartAuthoredWithNoHealthReadsNoneLeftInsteadOfDividingByZero) {
  DamageableObject* part = Part(0);
  part->RestoreObject();
  part->SetHealth(10);  // given health later, its start stays 0
  part->SetDamage(4);
  // The share is measured against the starting health, which is 0 here whatever SetHealth gave
  // later, so there is nothing to divide by.
  EXPECT_FLOAT_EQ(part->HealthPercent(), 0);
}

TEST_F(DamageableObjectTest, TheLargestDamageOfAStepIsDealtOnce) {
  DamageableObject* part = Part(100);
  DamageableObjectData data(part);
  // 7 is the largest of the three and replaces the 3, while the 5 is ignored. The first
  // ApplyDamage deals it and leaves the second nothing to deal: 100 - 7 = 93.
  for (float d : {3.0f, 7.0f, 5.0f}) data.TrySetMaxDamage(d);
  data.ApplyDamage();
  data.ApplyDamage();
  EXPECT_FLOAT_EQ(part->Health(), 93);
}

// A car with one panel as its child. The panel carries a damageable and a detachable component, so
// a test can see the loosening of one reach the other.
class DetachableObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    car = engine.CreateGameObject("Car");
    car->AddComponent<engine::BoxCollider>();
    body = car->AddComponent<engine::Rigidbody>();
    // There is no floor here, so gravity is off to keep the car from falling while frames run.
    body->SetUseGravity(false);
    body->SetMass(1);
    panel = engine.CreateGameObject("Panel", &car->transform());
    panel->transform().SetLocalPosition(engine::Vector3(0, 0, 1));
    panel->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.5f));
    mounted = panel->AddComponent<DamageableObject>();
    part = panel->AddComponent<DetachableObject>();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(0.02f);
  }

  engine::Engine engine;
  engine::GameObject* car = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Rigidbody* body = nullptr;
  DamageableObject* mounted = nullptr;
  DetachableObject* part = nullptr;
};

TEST_F(DetachableObjectTest, ForcesAddUpWithALooseHealthPoolOrMustEachReachTheLooseForce) {
  // With the pool, 4 + 4 = 8 still holds and the third 4 makes 12, past the 10 needed. Without it
  // each 4 is measured against 10 alone; a single force of exactly 10 is enough.
  struct Case {
    bool pool;
    std::vector<float> forces;
    std::vector<bool> looseAfter;
  } cases[] = {{true, {4, 4, 4}, {false, false, true}}, {false, {4, 4, 4}, {false, false, false}}, {false, {10}, {true}}};
  for (const Case& c : cases) {
    // Builds a new car in the same engine and points the members at it, so force gathered in one
    // case does not carry into the next.
    SetUp();
    part->SetLooseForce(10, c.pool);
    Step();
    for (size_t i = 0; i < c.forces.size(); ++i) {
      part->SetDamageForce(c.forces[i]);
      EXPECT_EQ(part->IsLoose(), c.looseAfter[i]) << "pool " << c.pool << " force " << i;
    }
  }
}

TEST_F(DetachableObjectTest, ALoosePartKillsWhatIsMountedOnItAndTheCarKeepsAPositiveMass) {
  part->SetLooseForce(10, false);
  Step();
  part->SetDamageForce(10);
  EXPECT_TRUE(part->IsLoose());
  // The death of the mounted part is looked for one frame after the loosening, not right after the
  // call.
  Step();
  EXPECT_TRUE(mounted->IsDead());
  EXPECT_GE(body->mass(), DetachableObject::kMinParentMass);
}

TEST_F(DetachableObjectTest, ThePartsMassNeverLeavesTheCarWithoutMass) {
  body->SetMass(0.05f);  // lighter than the part: subtracting would reach zero (a static body)
  part->SetLooseForce(10, false);
  Step();
  part->SetDamageForce(20);
  // The minimum already holds when SetDamageForce returns, so no frame runs with a smaller mass.
  EXPECT_FLOAT_EQ(body->mass(), DetachableObject::kMinParentMass);
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(DetachableObjectTest, AHingedPartBreaksOffOnceItsHingeIsPulledAway) {
  Korvel::PartJoint hinge;
  hinge.hingeAnchor = engine::Vector3(0, 0, -0.25f);
  hinge.hingeAxis = engine::Vector3(1, 0, 0);
  part->AddJoint(hinge);
  part->SetLooseForce(10, false);
  Step();
  part->SetDamageForce(10);
  // With a joint to hang on, the hit makes a hinge and leaves the panel attached. The rest of the
  // test needs that hinge, so its absence stops the test here.
  ASSERT_TRUE(part->Hinge());
  Step();
  EXPECT_FALSE(part->IsDetached());
  // Pull the hinge 0.6 away from where it was made: it comes off in the next frame.
  panel->transform().SetLocalPosition(engine::Vector3(0, 0.6f, 1));
  // A frame of zero length passes no time. The position is set again after it, so that the panel
  // is still 0.6 off when the next full frame begins.
  engine.Step(0.0f);
  panel->transform().SetLocalPosition(engine::Vector3(0, 0.6f, 1));
  Step();
  EXPECT_TRUE(part->IsDetached());
  // Coming off also takes the panel out of the car's hierarchy, so the car's later moves no longer
  // carry it.
  EXPECT_EQ(panel->transform().parent(), nullptr);
}

}  // namespace
}  // namespace bonebox
