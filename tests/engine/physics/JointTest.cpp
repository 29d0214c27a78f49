// Fixed joints: holding, breaking above the break force with one callback, going with a body.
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

}  // namespace
}  // namespace engine::test
