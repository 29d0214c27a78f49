// Configurable joints: the radial linear limit, angular limits, implicit drives (stiff ones
// included), run-time motion changes, the automatic connected anchor and breaking.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/ConfigurableJoint.h"

namespace engine::test {
namespace {

using Motion = ConfigurableJointMotion;

class BreakCounter : public Component, public IJointBreakHandler {
 public:
  int* count = nullptr;
  void OnJointBreak(float) override { ++*count; }
};

// The signed angle (degrees) of a rotation about one unit axis, for rotations about that axis.
float AngleAbout(const Quaternion& q, const Vector3& axis) {
  return glm::degrees(2 * std::atan2(glm::dot(Vector3(q.x, q.y, q.z), axis), q.w));
}

class ConfigurableJointTest : public PhysicsFixture {
 protected:
  // A 1 kg unit box at `position`, joined to the world at `worldAnchor` (its own anchor at its
  // centre), with the given linear and angular motions.
  ConfigurableJoint* Joined(const Vector3& position, const Vector3& worldAnchor, Motion linear, Motion angular) {
    GameObject* box = Box(position);
    body = box->GetComponent<Rigidbody>();
    auto* joint = box->AddComponent<ConfigurableJoint>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor(worldAnchor);
    joint->SetXMotion(linear);
    joint->SetYMotion(linear);
    joint->SetZMotion(linear);
    joint->SetAngularXMotion(angular);
    joint->SetAngularYMotion(angular);
    joint->SetAngularZMotion(angular);
    return joint;
  }
  Rigidbody* body = nullptr;
};

TEST_F(ConfigurableJointTest, TheLinearLimitIsARadiusNotABox) {
  // Released on the diagonal at the limit: a per-axis box limit would let it sag to (2, −2).
  const Vector3 anchor(0, 5, 0);
  ConfigurableJoint* joint = Joined(anchor + Vector3(1.4142f, -1.4142f, 0), anchor, Motion::Limited, Motion::Free);
  joint->SetLinearLimit({2, 0, 0});
  float longest = 0, lowest = 5;
  for (int i = 0; i < 150; ++i) {
    Step();
    longest = std::max(longest, glm::length(body->position() - anchor));
    lowest = std::min(lowest, body->position().y);
  }
  EXPECT_LT(longest, 2.05f);
  EXPECT_GT(longest, 1.95f);  // the rope went taut
  EXPECT_LT(lowest, 5 - 1.95f);  // and swung under the anchor
}

TEST_F(ConfigurableJointTest, InsideTheLinearLimitTheBodyMovesFreely) {
  const Vector3 anchor(0, 5, 0);
  ConfigurableJoint* joint = Joined(anchor, anchor, Motion::Limited, Motion::Free);
  joint->SetLinearLimit({3, 0, 0});
  Step(25);  // 0.5 s of free fall: 1.2 m
  EXPECT_NEAR(body->position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  Step(100);
  EXPECT_NEAR(body->position().y, 2, 0.05f);
}

TEST_F(ConfigurableJointTest, TwoLimitedAxesMakeACylinder) {
  // X and Z limited to 1 m around the anchor, Y free: the body falls but stays within the tube.
  const Vector3 anchor(0, 5, 0);
  ConfigurableJoint* joint = Joined(anchor, anchor, Motion::Limited, Motion::Free);
  joint->SetYMotion(Motion::Free);
  joint->SetLinearLimit({1, 0, 0});
  body->SetVelocity(Vector3(3, 0, 3));
  Step(50);
  const Vector3 p = body->position() - anchor;
  EXPECT_LT(std::sqrt(p.x * p.x + p.z * p.z), 1.05f);
  EXPECT_LT(p.y, -3);
}

TEST_F(ConfigurableJointTest, LockedLinearAxesHoldTheAnchor) {
  const Vector3 anchor(0, 5, 0);
  Joined(anchor + Vector3(1, 0, 0), anchor, Motion::Locked, Motion::Free)->SetAnchor(Vector3(-1, 0, 0));
  for (int i = 0; i < 100; ++i) {
    Step();
    ASSERT_NEAR(glm::length(body->position() - anchor), 1, 0.02f);
  }
}

struct AngularLimitCase {
  const char* name;
  Vector3 torqueAxis;  // world = joint axes here
  float expectedDegrees;
};

class ConfigurableJointAngularLimitTest : public ConfigurableJointTest,
                                          public ::testing::WithParamInterface<AngularLimitCase> {};

TEST_P(ConfigurableJointAngularLimitTest, AStrongTorqueStopsAtTheLimit) {
  const AngularLimitCase& c = GetParam();
  ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Limited);
  joint->SetLowAngularXLimit({-30, 0, 0});
  joint->SetHighAngularXLimit({20, 0, 0});
  joint->SetAngularYLimit({15, 0, 0});
  joint->SetAngularZLimit({40, 0, 0});
  // Bullet's limit stops a body short by about the speed one step of torque adds (times dt),
  // so the push is moderate here.
  for (int i = 0; i < 100; ++i) {
    body->AddTorque(c.torqueAxis * 3.0f);
    Step();
  }
  EXPECT_NEAR(AngleAbout(body->rotation(), glm::normalize(glm::abs(c.torqueAxis))), c.expectedDegrees, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Axes, ConfigurableJointAngularLimitTest,
                         ::testing::Values(AngularLimitCase{"HighX", {1, 0, 0}, 20}, AngularLimitCase{"LowX", {-1, 0, 0}, -30},
                                           AngularLimitCase{"PositiveY", {0, 1, 0}, 15},
                                           AngularLimitCase{"NegativeY", {0, -1, 0}, -15},
                                           AngularLimitCase{"Z", {0, 0, 1}, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigurableJointTest, ALockedAngularAxisDoesNotTurn) {
  Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Locked);
  for (int i = 0; i < 50; ++i) {
    body->AddTorque(Vector3(5, 5, 5));
    Step();
  }
  EXPECT_GT(std::abs(glm::dot(body->rotation(), Quaternion(1, 0, 0, 0))), 0.9999f);
}

TEST_F(ConfigurableJointTest, APositionDriveReachesItsTarget) {
  ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Free, Motion::Locked);
  body->SetUseGravity(false);
  joint->SetXDrive({200, 20, FLT_MAX});
  joint->SetZDrive({200, 20, FLT_MAX});
  joint->SetTargetPosition(Vector3(1, 0, -0.5f));
  Step(150);
  EXPECT_NEAR(body->position().x, 1, 0.01f);
  EXPECT_NEAR(body->position().y, 5, 0.01f);  // no drive on Y, nothing pushes it
  EXPECT_NEAR(body->position().z, -0.5f, 0.01f);
}

TEST_F(ConfigurableJointTest, ADriveNeverPushesHarderThanItsMaximumForce) {
  // Holding a 1 kg box up takes 9.81 N: a stiff drive capped at 5 N lets it sink, one capped at
  // 20 N holds it.
  for (float maximumForce : {5.0f, 20.0f}) {
    ConfigurableJoint* joint = Joined(Vector3(maximumForce, 5, 0), Vector3(maximumForce, 5, 0), Motion::Free, Motion::Locked);
    joint->SetYDrive({1e6f, 1e3f, maximumForce});
  }
  Step(50);
  for (Rigidbody* b : engine.FindObjectsOfType<Rigidbody>()) {
    if (b->position().x < 10) EXPECT_LT(b->position().y, 4);
    else EXPECT_NEAR(b->position().y, 5, 0.02f);
  }
}

TEST_F(ConfigurableJointTest, StiffDrivesStayStable) {
  // 1e8 at a 0.02 s step: an explicit PD would blow up at once.
  ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Free, Motion::Free);
  joint->SetXDrive({1e8f, 0, FLT_MAX});
  joint->SetYDrive({1e8f, 0, FLT_MAX});
  joint->SetZDrive({1e8f, 0, FLT_MAX});
  joint->SetAngularXDrive({1e8f, 1e3f, FLT_MAX});
  joint->SetAngularYZDrive({1e8f, 1e3f, FLT_MAX});
  joint->SetTargetPosition(Vector3(0.3f, 0, 0));
  joint->SetTargetRotation(math::AngleAxis(40, Vector3(0, 1, 0)));
  for (int i = 0; i < 100; ++i) {
    Step();
    ASSERT_LT(glm::length(body->velocity()), 50);
  }
  EXPECT_NEAR(body->position().x, 0.3f, 0.01f);
  EXPECT_NEAR(body->position().y, 5, 0.01f);
  EXPECT_NEAR(AngleAbout(body->rotation(), Vector3(0, 1, 0)), 40, 1);
}

TEST_F(ConfigurableJointTest, ASlerpDriveTurnsToTheTargetRotation) {
  ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Free);
  joint->SetRotationDriveMode(RotationDriveMode::Slerp);
  joint->SetSlerpDrive({500, 50, FLT_MAX});
  const Quaternion target = math::AngleAxis(60, glm::normalize(Vector3(1, 1, 0)));
  joint->SetTargetRotation(target);
  Step(150);
  EXPECT_GT(std::abs(glm::dot(body->rotation(), target)), 0.9995f);
}

TEST_F(ConfigurableJointTest, TheLocalTargetHelperTurnsTheObjectToThatLocalRotation) {
  // A joint whose axes are not the object's: the helper still aims the object itself.
  ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Free);
  joint->SetAxis(Vector3(0, 0, 1));
  joint->SetSecondaryAxis(Vector3(1, 0, 0));
  joint->SetRotationDriveMode(RotationDriveMode::Slerp);
  joint->SetSlerpDrive({500, 50, FLT_MAX});
  const Quaternion wanted = math::AngleAxis(35, Vector3(0, 1, 0)) * math::AngleAxis(20, Vector3(1, 0, 0));
  joint->SetTargetRotationLocal(wanted);
  Step(150);
  EXPECT_GT(std::abs(glm::dot(body->rotation(), wanted)), 0.9995f);
}

// The target is the forward turn of this body's joint frame, in joint space: with the axis along
// world Z and the secondary along Y, joint X is world Z and joint Z (X × Y) is world −X.
TEST_F(ConfigurableJointTest, TheTargetRotationIsTheTurnInJointSpace) {
  struct Case {
    Vector3 axis, secondary;
    Vector3 jointAxis;  // the target turns 30° about this joint-space axis
    Vector3 worldAxis;  // and the body must turn 30° about this world axis
  };
  for (const Case& c : {Case{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 1, 0), Vector3(0, 1, 0)},
                        Case{Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
                        Case{Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(-1, 0, 0)},
                        Case{Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0)}}) {
    ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Free);
    joint->SetAxis(c.axis);
    joint->SetSecondaryAxis(c.secondary);
    joint->SetRotationDriveMode(RotationDriveMode::Slerp);
    joint->SetSlerpDrive({500, 50, FLT_MAX});
    joint->SetTargetRotation(math::AngleAxis(30, c.jointAxis));
    Step(150);
    EXPECT_GT(std::abs(glm::dot(body->rotation(), math::AngleAxis(30, c.worldAxis))), 0.9995f)
        << "axis " << c.axis.x << c.axis.y << c.axis.z << ", joint-space turn about " << c.jointAxis.x
        << c.jointAxis.y << c.jointAxis.z;
    engine.Destroy(&joint->gameObject());
    Step();
  }
}

// A joint rebuilt while bent rests where it was bent; settings applied in place keep the rest.
TEST_F(ConfigurableJointTest, ASettingThatRebuildsTheJointTakesTheBentPoseAsRest) {
  struct Case {
    const char* setting;
    void (*change)(ConfigurableJoint&);
    float restAngle;  // where an identity target then holds the body (degrees about Y)
  };
  for (const Case& c : {Case{"enableCollision", [](ConfigurableJoint& j) { j.SetEnableCollision(false); }, 40},
                        Case{"secondaryAxis", [](ConfigurableJoint& j) { j.SetSecondaryAxis(Vector3(0, 1, 0)); }, 40},
                        Case{"slerpDrive", [](ConfigurableJoint& j) { j.SetSlerpDrive({400, 40, FLT_MAX}); }, 0},
                        Case{"angularXMotion", [](ConfigurableJoint& j) { j.SetAngularXMotion(Motion::Free); }, 0}}) {
    ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Free);
    joint->SetRotationDriveMode(RotationDriveMode::Slerp);
    joint->SetSlerpDrive({500, 50, FLT_MAX});
    joint->SetTargetRotation(math::AngleAxis(40, Vector3(0, 1, 0)));
    Step(150);
    ASSERT_NEAR(AngleAbout(body->rotation(), Vector3(0, 1, 0)), 40, 1) << c.setting;
    c.change(*joint);
    joint->SetTargetRotation(Quaternion(1, 0, 0, 0));
    Step(150);
    EXPECT_NEAR(AngleAbout(body->rotation(), Vector3(0, 1, 0)), c.restAngle, 1) << c.setting;
    engine.Destroy(&joint->gameObject());
    Step();
  }
}

TEST_F(ConfigurableJointTest, AVelocityDriveSpinsAtTheTargetVelocity) {
  ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Free);
  joint->SetAngularXDrive({0, 100, FLT_MAX});
  joint->SetTargetAngularVelocity(Vector3(3, 0, 0));
  Step(100);  // several turns: the target keeps moving and is never wrapped
  EXPECT_NEAR(body->angularVelocity().x, 3, 0.05f);
}

TEST_F(ConfigurableJointTest, MotionsChangeAtRunTime) {
  ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Free, Motion::Free);
  Step(20);
  const float fallen = body->position().y;
  EXPECT_LT(fallen, 4.5f);
  // Locking pulls the anchor back onto the connected anchor.
  joint->SetXMotion(Motion::Locked);
  joint->SetYMotion(Motion::Locked);
  joint->SetZMotion(Motion::Locked);
  Step(100);
  EXPECT_NEAR(body->position().y, 5, 0.02f);
  joint->SetYMotion(Motion::Free);
  Step(20);
  EXPECT_LT(body->position().y, 4.5f);
}

TEST_F(ConfigurableJointTest, TheAutomaticConnectedAnchorFollowsBodyAndAnchor) {
  GameObject* a = Box(Vector3(0, 5, 0));
  GameObject* b = Box(Vector3(2, 5, 0));
  auto* joint = a->AddComponent<ConfigurableJoint>();
  joint->SetAnchor(Vector3(0.5f, 0, 0));
  EXPECT_EQ(joint->connectedAnchor(), Vector3(0.5f, 5, 0));  // world space without a body
  joint->SetConnectedBody(b->GetComponent<Rigidbody>());
  EXPECT_EQ(joint->connectedAnchor(), Vector3(-1.5f, 0, 0));
  joint->SetAnchor(Vector3(0, 0.5f, 0));
  EXPECT_EQ(joint->connectedAnchor(), Vector3(-2, 0.5f, 0));
  // Moved before the first step: recomputed then.
  a->transform().SetPosition(Vector3(1, 5, 0));
  Step();
  EXPECT_NEAR(glm::length(joint->connectedAnchor() - Vector3(-1, 0.5f, 0)), 0, 1e-4f);
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetConnectedAnchor(Vector3(0, 0, 0));
  EXPECT_EQ(joint->connectedAnchor(), Vector3(0));
}

TEST_F(ConfigurableJointTest, TwoBodiesStayJoinedAtTheirAnchors) {
  // A box hung under another box hung from the world: a two-link chain.
  GameObject* top = Box(Vector3(0, 5, 0));
  GameObject* bottom = Box(Vector3(0, 3.5f, 0));
  auto* hang = top->AddComponent<ConfigurableJoint>();
  hang->SetAnchor(Vector3(0, 0.5f, 0));
  auto* link = bottom->AddComponent<ConfigurableJoint>();
  link->SetConnectedBody(top->GetComponent<Rigidbody>());
  link->SetAnchor(Vector3(0, 0.75f, 0));
  for (ConfigurableJoint* j : {hang, link}) {
    j->SetXMotion(Motion::Locked);
    j->SetYMotion(Motion::Locked);
    j->SetZMotion(Motion::Locked);
  }
  bottom->GetComponent<Rigidbody>()->SetVelocity(Vector3(2, 0, 0));
  for (int i = 0; i < 100; ++i) {
    Step();
    ASSERT_LT(glm::length(link->worldAnchor() - link->worldConnectedAnchor()), 0.03f);
    ASSERT_LT(glm::length(hang->worldAnchor() - Vector3(0, 5.5f, 0)), 0.03f);
  }
}

TEST_F(ConfigurableJointTest, SwappedBodiesHoldTheSame) {
  ConfigurableJoint* joint = Joined(Vector3(0, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Locked);
  joint->SetSwapBodies(true);
  Step(50);
  EXPECT_NEAR(body->position().y, 5, 0.01f);
}

struct BreakCase {
  const char* name;
  float breakForce;
  float breakTorque;
  bool breaks;
};

class ConfigurableJointBreakTest : public ConfigurableJointTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(ConfigurableJointBreakTest, BreaksOnlyAboveItsLimitsWithOneCallback) {
  // A 1 kg box held 1 m beside its anchor, fully locked: 9.81 N and 9.81 N·m.
  const BreakCase& c = GetParam();
  ConfigurableJoint* joint = Joined(Vector3(1, 5, 0), Vector3(0, 5, 0), Motion::Locked, Motion::Locked);
  joint->SetAnchor(Vector3(-1, 0, 0));
  joint->SetBreakForce(c.breakForce);
  joint->SetBreakTorque(c.breakTorque);
  int breaks = 0;
  joint->gameObject().AddComponent<BreakCounter>()->count = &breaks;
  Handle<ConfigurableJoint> handle(joint);
  Step(30);
  EXPECT_EQ(breaks, c.breaks ? 1 : 0);
  EXPECT_EQ(!handle, c.breaks);
  if (!c.breaks) {
    EXPECT_NEAR(body->position().y, 5, 0.02f);
  }
}

constexpr float kInf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(Limits, ConfigurableJointBreakTest,
                         ::testing::Values(BreakCase{"Holds", 50, 50, false}, BreakCase{"Force", 5, kInf, true},
                                           BreakCase{"Torque", kInf, 5, true}, BreakCase{"ZeroForce", 0, kInf, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
