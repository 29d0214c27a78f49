// Hinge joints: limits, motor, spring, breaking with one callback, and the world anchors.
#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/HingeJoint.h"

namespace engine::test {
namespace {

// Hangs a box on a hinge and checks how limits, motor, spring, a connected body and a break force
// govern its motion. Hinged builds the box and joint and stores the box's body in the fixture; a
// test then sets joint options, steps the engine and reads the angle in degrees. An offset of 1 m
// makes the box a lever that gravity swings, while a zero offset puts its centre on the axis,
// where gravity has no turning effect.
class BreakCounter : public Component, public IJointBreakHandler {
 public:
  int* count = nullptr;
  void OnJointBreak(float) override { ++*count; }
};

class HingeJointTest : public PhysicsFixture {
 protected:
  // A 1 kg unit box whose centre sits `offset` from a world hinge at (0, 5, 0) turning about Z.
  HingeJoint* Hinged(const Vector3& offset) {
    GameObject* box = Box(Vector3(0, 5, 0) + offset);
    body = box->GetComponent<Rigidbody>();
    auto* hinge = box->AddComponent<HingeJoint>();
    // The anchor is relative to the box: with offset (1, 0, 0) the centre is at (1, 5, 0) and the
    // anchor (-1, 0, 0) lands back on (0, 5, 0).
    hinge->SetAnchor(-offset);
    hinge->SetAxis(Vector3(0, 0, 1));
    return hinge;
  }
  Rigidbody* body = nullptr;
};

TEST_F(HingeJointTest, TheBodyOnlyTurnsAboutTheAxisThroughTheAnchor) {
  HingeJoint* hinge = Hinged(Vector3(1, 0, 0));
  for (int i = 0; i < 100; ++i) {
    Step();
    ASSERT_NEAR(glm::length(hinge->worldAnchor() - Vector3(0, 5, 0)), 0, 0.02f);
    ASSERT_NEAR(body->position().z, 0, 1e-3f);
  }
  EXPECT_LT(hinge->angle(), -30);  // the lever swung down: negative about +Z
}

struct LimitCase {
  float min, max;
};

class HingeLimitTest : public HingeJointTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimitTest, TheSwingStaysWithinTheLimits) {
  const LimitCase& c = GetParam();
  HingeJoint* hinge = Hinged(Vector3(1, 0, 0));
  hinge->SetUseLimits(true);
  hinge->SetLimits({c.min, c.max, 0});
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    Step();
    // Records the deepest swing, since the final angle alone would hide an overshoot: with a
    // minimum of -30 the lever may briefly pass it, but not reach -35.
    lowest = std::min(lowest, hinge->angle());
  }
  EXPECT_GT(lowest, c.min - 5);  // the limit acts from the step that crosses it
  EXPECT_NEAR(hinge->angle(), c.min, 2);  // gravity rests it on the lower limit
}

INSTANTIATE_TEST_SUITE_P(Ranges, HingeLimitTest, ::testing::Values(LimitCase{-30, 30}, LimitCase{-60, 10}, LimitCase{-5, 90}));

TEST_F(HingeJointTest, LimitsSwitchOnWhileSwinging) {
  HingeJoint* hinge = Hinged(Vector3(1, 0, 0));
  // After 0.2 s the lever has swung only about 10 degrees, so it is moving but still inside the
  // limits when they switch on.
  Step(10);
  hinge->SetUseLimits(true);
  hinge->SetLimits({-80, 80, 0});
  Step(100);
  EXPECT_NEAR(hinge->angle(), -80, 2);
}

TEST_F(HingeJointTest, TheMotorReachesItsTargetVelocity) {
  HingeJoint* hinge = Hinged(Vector3(0));
  hinge->SetUseMotor(true);
  hinge->SetMotor({90, 50});
  Step(50);
  EXPECT_NEAR(hinge->velocity(), 90, 1);
  const float before = hinge->angle();
  Step(10);
  EXPECT_NEAR(hinge->angle() - before, 18, 1);  // 0.2 s at 90°/s, turning the positive way
}

TEST_F(HingeJointTest, AWeakMotorCannotLiftTheLever) {
  // Holding 1 kg at 1 m takes 9.81 N·m.
  HingeJoint* hinge = Hinged(Vector3(1, 0, 0));
  hinge->SetUseMotor(true);
  // A torque of 2 is far below the 9.81 needed, so the lever sinks although the motor drives the
  // positive way.
  hinge->SetMotor({30, 2});
  Step(50);
  EXPECT_LT(hinge->angle(), -20);
}

TEST_F(HingeJointTest, TheSpringTurnsToItsTargetAndMotorWinsOverIt) {
  HingeJoint* hinge = Hinged(Vector3(0));
  hinge->SetUseSpring(true);
  hinge->SetSpring({50, 5, 45});
  Step(150);
  EXPECT_NEAR(hinge->angle(), 45, 1);
  // The spring stays enabled. At -90 degrees per second, 0.5 s takes the angle from 45 to about 0;
  // if the spring prevailed it would stay near 45.
  hinge->SetUseMotor(true);
  hinge->SetMotor({-90, 50});
  Step(25);
  EXPECT_LT(hinge->angle(), 20);
}

TEST_F(HingeJointTest, TheConnectedAnchorIsReadableAndFollowsTheConnectedBody) {
  GameObject* frame = Box(Vector3(0, 5, 0));
  frame->GetComponent<Rigidbody>()->SetIsKinematic(true);
  // An offset of 1.5 leaves a gap of 0.5 between the two unit boxes, so they do not start in
  // contact.
  HingeJoint* hinge = Hinged(Vector3(1.5f, 0, 0));
  hinge->SetConnectedBody(frame->GetComponent<Rigidbody>());
  // The hinge point (0, 5, 0) is the frame's own centre, hence zero in the frame's space.
  EXPECT_EQ(hinge->connectedAnchor(), Vector3(0));
  Step(5);
  frame->transform().SetPosition(Vector3(0, 6, 0));
  Step(30);
  EXPECT_NEAR(glm::length(hinge->worldConnectedAnchor() - Vector3(0, 6, 0)), 0, 1e-4f);
  // Looser than the check above: the connected anchor moves with the frame, while the box has to
  // be pulled after it by the joint.
  EXPECT_NEAR(glm::length(hinge->worldAnchor() - hinge->worldConnectedAnchor()), 0, 0.03f);
}

TEST_F(HingeJointTest, BreaksAboveItsBreakForceWithOneCallback) {
  // Hanging 1 kg loads the joint with about 9.81 N and the swing with less than 30 N, so 5 must
  // break and 100 must hold.
  for (float breakForce : {5.0f, 100.0f}) {
    int breaks = 0;
    HingeJoint* hinge = Hinged(Vector3(1, 0, 0));
    hinge->SetBreakForce(breakForce);
    GameObject& object = hinge->gameObject();  // a broken joint is destroyed; its object lives on
    object.AddComponent<BreakCounter>()->count = &breaks;
    // Tells whether the joint still exists; the raw hinge pointer must not be used once it may
    // have broken.
    Handle<HingeJoint> handle(hinge);
    Step(30);
    EXPECT_EQ(breaks, breakForce < 9.81f ? 1 : 0) << breakForce;
    EXPECT_EQ(!handle, breakForce < 9.81f) << breakForce;
    // Removes the box within the round, because its counter points at this round's breaks
    // variable.
    engine.Destroy(&object);
    Step();
  }
}

}  // namespace
}  // namespace engine::test
