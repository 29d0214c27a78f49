// The flight model's numbers: the sticky throttle, the engine's easing, hover, climb and descent,
// the stick's clamping, forward flight and turning, and the stop on rotor loss.
#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "tests/game/vehicles/helicopter/HelicopterFixture.h"

namespace bonebox::test {
namespace {

using Skyvex::HeliEngine;
using Skyvex::KeyboardHeliInput;

// The throttle moves by a third per second: 1.5 seconds give 0.5. The next 2.5 seconds would bring
// it to 1.33, so the check for exactly 1 covers the upper limit, and three seconds of the opposite
// key bring it back to 0.
TEST_F(HelicopterFixture, HeldThrottleTakesThreeSecondsFromIdleToFullAndStaysThere) {
  input->SetEngine(1);
  input->HandleInput(1.5f);
  EXPECT_NEAR(input->StickyThrottle(), 0.5f, 1e-5f);
  input->HandleInput(1.5f);
  input->HandleInput(1.0f);
  EXPECT_FLOAT_EQ(input->StickyThrottle(), 1);
  input->SetEngine(-1);
  input->HandleInput(3);
  EXPECT_FLOAT_EQ(input->StickyThrottle(), 0);
}

// Tilt is x and forward is y, first as written to the input and then as the flight model reads
// them.
struct CyclicCase {
  engine::Vector2 written;
  engine::Vector2 used;
};

class CyclicClamp : public HelicopterFixture, public ::testing::WithParamInterface<CyclicCase> {};

// Length is limited, not each axis, so the direction is kept: (1, 1) is 1.414 long and becomes
// 0.7071 on both axes, (0.5, 0.5) is 0.707 long and passes unchanged, and (0, -2) is halved.
TEST_P(CyclicClamp, StickLongerThanOneIsShortenedToOne) {
  input->SetTilt(GetParam().written.x);
  input->SetForward(GetParam().written.y);
  input->HandleInput(0.02f);
  EXPECT_NEAR(input->CyclicInput().x, GetParam().used.x, 1e-4f);
  EXPECT_NEAR(input->CyclicInput().y, GetParam().used.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, CyclicClamp,
                         ::testing::Values(CyclicCase{{1, 1}, {0.7071f, 0.7071f}}, CyclicCase{{0.5f, 0.5f}, {0.5f, 0.5f}},
                                           CyclicCase{{0, -2}, {0, -1}}));

// The stick of (0.1, 0.2) is about 0.22 long, well under the limit, so it comes through as
// written. ThrottleInput is the key's value at once, unlike the sticky throttle, which needs time
// to build up.
TEST_F(HelicopterFixture, KeyboardValuesBecomeThrottleCollectivePedalAndCyclic) {
  input->SetEngine(0.5f);
  input->SetLift(-0.25f);
  input->SetTurn(0.75f);
  input->SetTilt(0.1f);
  input->SetForward(0.2f);
  input->HandleInput(0.02f);
  EXPECT_FLOAT_EQ(input->ThrottleInput(), 0.5f);
  EXPECT_FLOAT_EQ(input->CollectiveInput(), -0.25f);
  EXPECT_FLOAT_EQ(input->PedalInput(), 0.75f);
  EXPECT_FLOAT_EQ(input->CyclicInput().x, 0.1f);
  EXPECT_FLOAT_EQ(input->CyclicInput().y, 0.2f);
}

// The first step gives 0.04 x 2700 = 108 RPM and 5.6 HP. The second covers 4% of the remaining
// 2592 and reaches about 211.7, so each step adds less than the one before.
TEST_F(HelicopterFixture, EngineClosesFourPercentOfItsGapPerStepAtTheDefaultDelay) {
  heliEngine->UpdateEngine(1, 0.02f);
  EXPECT_NEAR(heliEngine->CurrentRPM(), 0.04f * 2700, 1e-3f);
  EXPECT_NEAR(heliEngine->CurrentHP(), 0.04f * 140, 1e-4f);
  heliEngine->UpdateEngine(1, 0.02f);
  EXPECT_NEAR(heliEngine->CurrentRPM(), 108 + 0.04f * (2700 - 108), 1e-2f);
  EXPECT_NEAR(heliEngine->NormalizedRPM(), heliEngine->CurrentRPM() / 2700, 1e-6f);
}

TEST_F(HelicopterFixture, NoRpmRangeMeansNoNormalizedRpmAndNoLift) {
  heliEngine->SetMaxRPM(0);
  // Throttle and engine are still brought to full, so the fall can only come from the missing RPM
  // range. The normalized value must be 0 here and not the result of dividing by zero.
  SpinUp();
  EXPECT_EQ(heliEngine->NormalizedRPM(), 0);
  StepFor(0.5f);
  EXPECT_NEAR(body->velocity().y, engine::Physics::gravity().y * 0.5f, 0.3f);
}

TEST_F(HelicopterFixture, NewHelicopterHasNoLiftUntilItSpinsUp) {
  StepFor(0.5f);
  EXPECT_NEAR(body->velocity().y, engine::Physics::gravity().y * 0.5f, 0.3f);
}

struct LiftCase {
  float lift;
  float acceleration;  // vertical, in g, of the 1000 kg body and its two 5 kg rotors
};

class LiftResponse : public HelicopterFixture, public ::testing::WithParamInterface<LiftCase> {};

// The rotors have gravity switched off but still have to be moved, so 1000 kg of lift and weight
// accelerate 1010 kg. At collective 1 the lift is 1.5 times the weight, which leaves 0.5 g; with g
// at 9.81, one second gives about 4.86 m/s.
TEST_P(LiftResponse, CollectiveClimbsHoversOrDescends) {
  SpinUp();
  input->SetLift(GetParam().lift);
  StepFor(1);
  const float g = glm::length(engine::Physics::gravity());
  EXPECT_NEAR(body->velocity().y, GetParam().acceleration * g * (kMass / (kMass + 10)), 0.25f);
  EXPECT_NEAR(glm::dot(body->transform().up(), engine::Vector3(0, 1, 0)), 1, 1e-3f);
}

// The lift is the weight at collective 0 and scales by (collective × MaxLiftForce 0.5 + 1).
INSTANTIATE_TEST_SUITE_P(Collective, LiftResponse,
                         ::testing::Values(LiftCase{0, 0}, LiftCase{1, 0.5f}, LiftCase{-1, -0.5f}, LiftCase{0.5f, 0.25f}));

TEST_F(HelicopterFixture, ForwardStickPitchesTheNoseDownAndFliesForward) {
  SpinUp();
  helicopter.Move(engine::Vector2(0, 1));
  StepFor(3);
  EXPECT_LT(body->transform().forward().y, -0.05f);
  EXPECT_GT(body->velocity().z, 2);
  // The rotor's spin-up yaws the airframe a little (nothing works the pedal here).
  EXPECT_LT(std::abs(body->velocity().x), body->velocity().z * 0.5f);
}

struct TurnCase {
  float stick;
  float side;  // +1: the nose swings to the right (+x), -1 to the left
};

class Turning : public HelicopterFixture, public ::testing::WithParamInterface<TurnCase> {};

// Multiplying by side turns the left case into the right one, so one pair of checks serves both
// directions.
TEST_P(Turning, SideStickYawsAndBanksThatWay) {
  SpinUp();
  helicopter.Move(engine::Vector2(GetParam().stick, 0));
  StepFor(1.5f);
  EXPECT_GT(body->transform().forward().x * GetParam().side, 0.1f);
  // Banked toward the turn: the right side dips for a right turn.
  EXPECT_LT(body->transform().right().y * GetParam().side, -0.05f);
}

INSTANTIATE_TEST_SUITE_P(Sides, Turning, ::testing::Values(TurnCase{1, 1}, TurnCase{-1, -1}));

TEST_F(HelicopterFixture, StoppedControllerAppliesNoFlightForcesButKeepsTheRotorsTurning) {
  SpinUp();
  // Full collective stays applied, and would make the craft climb at about half a g if the
  // controller still passed it on. Falling at the full rate shows that it does not.
  input->SetLift(1);
  controller->Stopped = true;
  StepFor(0.5f);
  EXPECT_NEAR(body->velocity().y, engine::Physics::gravity().y * 0.5f, 0.3f);
  const engine::Quaternion before = mainRotor->Joint()->targetRotation();
  Step();
  EXPECT_NE(mainRotor->Joint()->targetRotation(), before);
}

}  // namespace
}  // namespace bonebox::test
