// Fixed joints: holding, breaking above the break force with one callback, going with a body,
// staying with a body that is only deactivated.
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/FixedJoint.h"

namespace engine::test {
namespace {

class BreakCounter : public Component, public IJointBreakHandler {
 public:
  int* count = nullptr;
  float* force = nullptr;
  void OnJointBreak(float breakForce) override {
    ++*count;
    *force = breakForce;
  }
};

class JointTest : public PhysicsFixture {
 protected:
  // A 1 kg box hung from the world by a fixed joint with the given break force.
  FixedJoint* Hang(float breakForce) {
    GameObject* box = Box(Vector3(0, 5, 0));
    auto* joint = box->AddComponent<FixedJoint>();
    joint->SetBreakForce(breakForce);
    auto* counter = box->AddComponent<BreakCounter>();
    counter->count = &breaks;
    counter->force = &lastForce;
    return joint;
  }
  int breaks = 0;
  float lastForce = 0;
};

TEST_F(JointTest, AFixedJointHoldsBelowItsBreakForce) {
  FixedJoint* joint = Hang(100);
  Step(50);
  EXPECT_NEAR(joint->transform().position().y, 5, 0.01f);
  EXPECT_NEAR(joint->currentForce(), 9.81f, 0.5f);
  EXPECT_EQ(breaks, 0);
}

TEST_F(JointTest, AJointOverItsBreakForceBreaksOnceAndIsDestroyed) {
  Handle<FixedJoint> joint = Hang(5);  // gravity pulls with 9.81 N
  Step(3);
  EXPECT_EQ(breaks, 1);
  EXPECT_GT(lastForce, 5);
  EXPECT_FALSE(joint);
  Step(10);
  EXPECT_EQ(breaks, 1);
}

TEST_F(JointTest, AJointGoesWithItsBodyWithoutACallback) {
  Handle<FixedJoint> joint = Hang(100);
  Step(2);
  engine.Destroy(joint->gameObject().GetComponent<Rigidbody>());
  Step(2);
  EXPECT_FALSE(joint);
  EXPECT_EQ(breaks, 0);
}

TEST_F(JointTest, ALimitLoweredWhileThePairSleepsBreaksAtTheNextStep) {
  Handle<FixedJoint> joint = Hang(100);
  Rigidbody* body = joint->gameObject().GetComponent<Rigidbody>();
  for (int i = 0; i < 300 && !body->IsSleeping(); ++i) Step();
  ASSERT_TRUE(body->IsSleeping());
  joint->SetBreakForce(0);
  Step(2);
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(joint);
}

// How a body leaves the world for a while, and whether the joint was added before the body.
struct AbsenceCase {
  const char* name;
  bool jointBeforeBody;
  bool connectedBodyLeaves;  // else the jointed box itself
  bool componentOnly;        // the Rigidbody is disabled, the object stays active
};

class JointAbsenceTest : public JointTest, public ::testing::WithParamInterface<AbsenceCase> {
 protected:
  // A box at y = 5 fixed to a kinematic box above it.
  void SetUp() override {
    top = Box(Vector3(0, 6, 0))->GetComponent<Rigidbody>();
    top->SetIsKinematic(true);
    box = engine.CreateGameObject("Hung");
    box->transform().SetPosition(Vector3(0, 5, 0));
    box->AddComponent<BoxCollider>();
    if (GetParam().jointBeforeBody) joint = box->AddComponent<FixedJoint>();
    box->AddComponent<Rigidbody>();
    if (!GetParam().jointBeforeBody) joint = box->AddComponent<FixedJoint>();
    joint->SetConnectedBody(top);
    Step(2);
  }
  void SetAway(bool away) {
    Rigidbody* body = GetParam().connectedBodyLeaves ? top : box->GetComponent<Rigidbody>();
    if (GetParam().componentOnly) body->SetEnabled(!away);
    else body->gameObject().SetActive(!away);
  }
  Rigidbody* top = nullptr;
  GameObject* box = nullptr;
  Handle<FixedJoint> joint;
};

TEST_P(JointAbsenceTest, ABodyTakesItsJointOutOfTheWorldAndBackIn) {
  SetAway(true);
  Step();
  SetAway(false);
  Step(50);
  ASSERT_TRUE(joint);
  EXPECT_NEAR(box->transform().position().y, 5, 0.05f);  // held again, not fallen
  EXPECT_EQ(breaks, 0);
}

TEST_P(JointAbsenceTest, AConnectedBodyDestroyedWhileAwayTakesTheJoint) {
  SetAway(true);
  Step();
  engine.Destroy(&top->gameObject());
  Step(2);
  if (!GetParam().connectedBodyLeaves) SetAway(false);
  Step(2);
  EXPECT_FALSE(joint);
  EXPECT_EQ(breaks, 0);
}

INSTANTIATE_TEST_SUITE_P(Absences, JointAbsenceTest,
                         ::testing::Values(AbsenceCase{"OwnObjectJointFirst", true, false, false},
                                           AbsenceCase{"OwnObjectBodyFirst", false, false, false},
                                           AbsenceCase{"OwnBodyDisabled", false, false, true},
                                           AbsenceCase{"ConnectedObject", false, true, false},
                                           AbsenceCase{"ConnectedBodyDisabled", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
