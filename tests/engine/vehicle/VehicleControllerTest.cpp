// A box car on four raycast wheels, driven through the controller's four inputs: the engine
// drives it through its gears, the brake stops it, reverse backs it, steering turns it and
// narrows with speed, and random driving moves it by itself.
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "../physics/PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/RandomDriving.h"
#include "engine/vehicle/VehicleController.h"

namespace engine::test {
namespace {

// The car faces +z on flat ground, with +x to its right. Inputs keep their value until they are
// set again, so a test sets them once and then steps the physics.
class VehicleControllerTest : public PhysicsFixture {
 protected:
  // The ground is 1 thick and centred at -0.5, which puts its top at height 0. Wheels 0 and 1 are
  // at the front and steer; 2 and 3 are at the rear and take both the drive and the handbrake. The
  // tests rely on this order.
  void SetUp() override {
    Box(Vector3(0, -0.5f, 0), Vector3(400, 1, 400), false);
    car = Box(Vector3(0, 1, 0), Vector3(1.8f, 0.5f, 4));
    car->GetComponent<Rigidbody>()->SetMass(1200);
    controller = car->AddComponent<VehicleController>();
    const Vector3 corners[4] = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = engine.CreateGameObject("Wheel", &car->transform());
      w->transform().SetLocalPosition(corners[i]);
      wheels[i] = w->AddComponent<WheelCollider>();
      wheels[i]->SetRadius(0.4f);
      VehicleWheel wheel;
      wheel.collider = wheels[i];
      wheel.steer = i < 2 ? 1.0f : 0.0f;
      wheel.drive = i >= 2;
      wheel.handbrake = i >= 2;
      controller->AddWheel(wheel);
    }
    Step(60);  // settle on the springs
  }

  // Heading in degrees: 0 along +z, positive towards +x, in the range -180 to 180, so a turn past
  // 180 comes out negative.
  float Yaw() const {
    const Vector3 f = car->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  GameObject* car = nullptr;
  VehicleController* controller = nullptr;
  WheelCollider* wheels[4] = {};
};

TEST_F(VehicleControllerTest, ThrottleDrivesThroughTheGearsAndTheBrakeStopsIt) {
  controller->SetThrottleInput(1);
  Step(400);
  EXPECT_GT(controller->ForwardSpeed(), 15);
  EXPECT_GT(controller->CurrentGear(), 1);  // shifted up on the way
  EXPECT_GT(controller->EngineRpm(), 800);
  // Straight ahead: the sideways drift stays small against the distance covered.
  EXPECT_LT(std::abs(car->transform().position().x), 0.05f * car->transform().position().z);

  // The throttle is released first, so the brake works against the car's speed and not against the
  // engine too.
  controller->SetThrottleInput(0);
  controller->SetBrakeInput(1);
  Step(250);
  EXPECT_LT(std::abs(controller->ForwardSpeed()), 0.3f);
}

// The sign of the throttle picks the direction: below zero the box goes into gear -1 and the speed
// along the car's forward axis turns negative.
TEST_F(VehicleControllerTest, NegativeThrottleBacksTheCarInReverseGear) {
  controller->SetThrottleInput(-0.6f);
  Step(150);
  EXPECT_LT(controller->ForwardSpeed(), -2);
  EXPECT_EQ(controller->CurrentGear(), -1);
  EXPECT_LT(car->transform().position().z, -1);
}

TEST_F(VehicleControllerTest, SteeringTurnsTheCarAndNarrowsWithSpeed) {
  controller->SetSteerInput(1);
  controller->SetThrottleInput(0.4f);
  // Two steps are enough to pass the steering on to the wheels while the car is still almost at
  // rest, which gives the full lock to compare with later.
  Step(2);
  const float lockAtRest = wheels[0]->steerAngle();
  EXPECT_NEAR(lockAtRest, 35, 1);
  EXPECT_FLOAT_EQ(wheels[2]->steerAngle(), 0);  // rear wheels do not steer
  Step(250);
  // A right turn beyond 180 degrees reads as negative, so it is unwrapped first: -170 becomes 190.
  EXPECT_GT(Yaw() > 0 ? Yaw() : Yaw() + 360, 30);  // turned right
  EXPECT_LT(wheels[0]->steerAngle(), lockAtRest);  // less lock at speed
}

// Wheel 0 stands for the front pair and wheel 2 for the rear pair, which SetUp marked for the
// handbrake.
TEST_F(VehicleControllerTest, HandbrakeHoldsOnlyTheHandbrakeWheels) {
  controller->SetHandbrakeInput(1);
  Step(1);
  EXPECT_FLOAT_EQ(wheels[0]->brakeTorque(), 0);
  EXPECT_GT(wheels[2]->brakeTorque(), 0);
}

// Steering and throttle run from -1 to 1, brake and handbrake from 0 to 1, so -3 gives -1 for the
// first two and 0 for the others. NaN needs care of its own, as comparisons with it are false and
// a plain clamp would let it through; it must become 0.
TEST_F(VehicleControllerTest, InputsAreClampedToTheirRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float given, steer, throttle, brake;
  } cases[] = {{2, 1, 1, 1}, {-3, -1, -1, 0}, {0.25f, 0.25f, 0.25f, 0.25f}, {nan, 0, 0, 0}};
  for (const Case& c : cases) {
    controller->SetSteerInput(c.given);
    controller->SetThrottleInput(c.given);
    controller->SetBrakeInput(c.given);
    controller->SetHandbrakeInput(c.given);
    EXPECT_FLOAT_EQ(controller->steerInput(), c.steer) << c.given;
    EXPECT_FLOAT_EQ(controller->throttleInput(), c.throttle) << c.given;
    EXPECT_FLOAT_EQ(controller->brakeInput(), c.brake) << c.given;
    EXPECT_FLOAT_EQ(controller->handbrakeInput(), c.brake) << c.given;
  }
}

// 2000 is halfway from 1000 to 3000, so the torque is halfway from 100 to 300: 200. Likewise 4000
// gives 250 on the falling part. Below the first point and above the last the end values 100 and
// 200 hold.
TEST_F(VehicleControllerTest, TheTorqueCurveIsLinearBetweenItsPointsAndHeldOutside) {
  controller->SetTorqueCurve({{1000, 100}, {3000, 300}, {5000, 200}});
  struct Case {
    float rpm, torque;
  } cases[] = {{500, 100}, {1000, 100}, {2000, 200}, {4000, 250}, {5000, 200}, {9000, 200}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(controller->EngineTorque(c.rpm), c.torque) << c.rpm;
}

TEST_F(VehicleControllerTest, RandomDrivingMovesTheCarAndLeavesNoInputWhenSwitchedOff) {
  auto* driving = car->AddComponent<RandomDriving>();
  // A fixed seed makes the random driving choose the same way in each run.
  driving->SetSeed(7);
  Step(300);
  // Height is left out, so that bouncing on the springs does not count as distance.
  const Vector3 flat(car->transform().position().x, 0, car->transform().position().z);
  EXPECT_GT(glm::length(flat), 5);
  EXPECT_GT(std::abs(controller->throttleInput()), 0.2f);
  // No step follows, so the inputs must be cleared by the disabling itself; otherwise the car
  // would keep driving on the last ones.
  driving->SetEnabled(false);
  EXPECT_FLOAT_EQ(controller->throttleInput(), 0);
  EXPECT_FLOAT_EQ(controller->steerInput(), 0);
}

}  // namespace
}  // namespace engine::test
