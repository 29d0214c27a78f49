// A box car on four raycast wheels on a plane: it rests on its springs, drives, steers and
// brakes; wheels can be switched off and change radius.
#include <cmath>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"

namespace engine::test {
namespace {

class WheelColliderTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    Box(Vector3(0, -0.5f, 0), Vector3(400, 1, 400), false);
    GameObject* car = Box(Vector3(0, 1, 0), Vector3(1.8f, 0.5f, 4));
    body = car->GetComponent<Rigidbody>();
    body->SetMass(1000);
    const Vector3 corners[4] = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = engine.CreateGameObject("Wheel", &car->transform());
      w->transform().SetLocalPosition(corners[i]);
      wheels[i] = w->AddComponent<WheelCollider>();
      wheels[i]->SetRadius(0.4f);
    }
    Step(100);  // settle on the springs
  }

  void Drive(float torque) {
    for (int i = 2; i < 4; ++i) wheels[i]->SetMotorTorque(torque);
  }
  void Brake(float torque) {
    for (WheelCollider* w : wheels) w->SetBrakeTorque(torque);
  }
  float ForwardSpeed() const { return glm::dot(body->velocity(), body->transform().forward()); }

  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
};

TEST_F(WheelColliderTest, TheCarRestsOnItsSprings) {
  float load = 0;
  for (WheelCollider* w : wheels) {
    EXPECT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    load += hit.force;
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.4f, 0.03f);  // the wheel stands on the ground
  }
  EXPECT_NEAR(load, 1000 * 9.81f, 1000);  // the springs carry the car
  EXPECT_GT(body->position().y - 0.25f, 0.1f);  // the chassis clears the ground
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesItForwardAndTheWheelsTurn) {
  Drive(400);
  Step(150);
  EXPECT_GT(ForwardSpeed(), 3);
  EXPECT_GT(body->position().z, 4);
  EXPECT_NEAR(body->position().x, 0, 0.15f);
  // Rolling without much slip: rpm matches the ground speed.
  const float rollingRpm = ForwardSpeed() / 0.4f * 60 / 6.2831853f;
  EXPECT_NEAR(wheels[0]->rpm(), rollingRpm, rollingRpm * 0.05f);
  Drive(-400);  // reversing torque slows it
  const float before = ForwardSpeed();
  Step(25);
  EXPECT_LT(ForwardSpeed(), before - 0.5f);
}

TEST_F(WheelColliderTest, SteeringTurnsTheCarTowardsTheSteeredSide) {
  for (float steer : {20.0f, -20.0f}) {
    body->transform().SetPositionAndRotation(Vector3(0, body->position().y, 0), Quaternion(1, 0, 0, 0));
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
    wheels[0]->SetSteerAngle(steer);
    wheels[1]->SetSteerAngle(steer);
    Drive(300);
    Step(150);
    const Vector3 forward = body->transform().forward();
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_GT(yaw * steer, 20 * 20) << steer;  // turned more than 20° the same way
    EXPECT_GT(body->position().x * steer, 0) << steer;
  }
}

TEST_F(WheelColliderTest, BrakesStopTheCar) {
  Drive(400);
  Step(150);
  ASSERT_GT(ForwardSpeed(), 3);
  Drive(0);
  Brake(2000);
  Step(100);
  EXPECT_LT(std::abs(ForwardSpeed()), 0.05f);
  EXPECT_NEAR(wheels[2]->rpm(), 0, 1);
}

TEST_F(WheelColliderTest, ACoastingCarRollsOnWithoutBrakes) {
  Drive(400);
  Step(150);
  Drive(0);
  const float before = ForwardSpeed();
  Step(50);
  EXPECT_GT(ForwardSpeed(), before * 0.9f);
}

TEST_F(WheelColliderTest, DisabledWheelsPushNothing) {
  const float resting = body->position().y;
  for (WheelCollider* w : wheels) w->SetEnabled(false);
  Step(100);
  EXPECT_FALSE(wheels[0]->isGrounded());
  EXPECT_NEAR(body->position().y, 0.25f, 0.02f);  // down on its chassis
  for (WheelCollider* w : wheels) w->SetEnabled(true);
  Step(100);
  EXPECT_NEAR(body->position().y, resting, 0.02f);
}

TEST_F(WheelColliderTest, ABiggerRadiusLiftsTheCar) {
  const float resting = body->position().y;
  for (WheelCollider* w : wheels) w->SetRadius(0.5f);
  Step(100);
  EXPECT_NEAR(body->position().y, resting + 0.1f, 0.02f);
}

}  // namespace
}  // namespace engine::test
