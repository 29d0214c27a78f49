// The helicopter interactive: the stick scaled by the spin-up, the tail rotor's part in it, the
// seat, leaving, the engine sound and the lift value.
#include "tests/game/vehicles/helicopter/HelicopterFixture.h"

namespace bonebox::test {
namespace {

TEST_F(HelicopterFixture, StickDoesNothingWithTheEngineOff) {
  helicopter.Move(engine::Vector2(1, 1));
  EXPECT_EQ(input->Forward(), 0);
  EXPECT_EQ(input->Tilt(), 0);
  EXPECT_EQ(input->Turn(), 0);
}

TEST_F(HelicopterFixture, StickActsAsFarAsTheEngineHasSpunUp) {
  input->SetEngine(1);
  // An input step of 1.5 brings the throttle to half, the same scale as the `throttle * 3` of the
  // pitch test. Stick y 1 then gives 1 * 0.5 = 0.5 forward, and stick x -0.5 gives -0.25 to both
  // tilt and turn.
  input->HandleInput(1.5f);
  helicopter.Move(engine::Vector2(-0.5f, 1));
  EXPECT_NEAR(input->Forward(), 0.5f, 1e-5f);
  EXPECT_NEAR(input->Tilt(), -0.25f, 1e-5f);
  EXPECT_NEAR(input->Turn(), -0.25f, 1e-5f);
}

TEST_F(HelicopterFixture, LostTailRotorTakesAwayTiltAndTurnButNotForward) {
  SpinUp();
  // Torn off after the spin-up, so the zeros below come from the lost rotor and not from a cold
  // engine.
  tailRotor->Detach(DetachType::Tear);
  helicopter.Move(engine::Vector2(1, 1));
  EXPECT_FLOAT_EQ(input->Forward(), 1);
  EXPECT_EQ(input->Tilt(), 0);
  EXPECT_EQ(input->Turn(), 0);
  EXPECT_FALSE(controller->Stopped);
}

TEST_F(HelicopterFixture, DirectionMoveUsesXSidewaysAndZForward) {
  SpinUp();
  // The y of 1 must not reach the lift, which stays 0; x feeds tilt and turn alike.
  helicopter.Move(engine::Vector3(0.5f, 1, -1), true);
  EXPECT_FLOAT_EQ(input->Forward(), -1);
  EXPECT_FLOAT_EQ(input->Tilt(), 0.5f);
  EXPECT_FLOAT_EQ(input->Turn(), 0.5f);
  EXPECT_EQ(input->LiftValue(), 0);
}

TEST_F(HelicopterFixture, StopMovingKeepsTheLastStick) {
  SpinUp();
  helicopter.Move(engine::Vector2(0, 1));
  helicopter.StopMoving();
  EXPECT_FLOAT_EQ(input->Forward(), 1);
}

TEST_F(HelicopterFixture, LiftWritesTheLiftValue) {
  // Zero comes last, after -1, so a write that skipped zero would be caught.
  for (float value : {1.0f, -1.0f, 0.0f}) {
    helicopter.Lift(value);
    EXPECT_EQ(input->LiftValue(), value);
  }
}

TEST_F(HelicopterFixture, SeatingStartsTheEngineAndLeavingStopsIt) {
  RecordingDriver driver(log);
  helicopter.PutDriver(&driver);
  EXPECT_EQ(input->Engine(), 1);
  EXPECT_EQ(helicopter.CurentDriver(), &driver);
  helicopter.OutDriver(&driver);
  // Leaving sets -1 rather than 0: the engine is told to run down, not left idle.
  EXPECT_EQ(input->Engine(), -1);
  EXPECT_EQ(helicopter.CurentDriver(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"drive", "sat down", "stop drive", "out"}));
  EXPECT_EQ(driver.exitedAt, exitPoint->transform().position());
}

TEST_F(HelicopterFixture, APilotThatRefusesTheSeatIsNotRecordedAndTheEngineStaysOff) {
  RecordingDriver driver(log);
  driver.refuses = true;
  // Read rather than assumed, since the test is about no change.
  const float engineBefore = input->Engine();
  helicopter.PutDriver(&driver);
  EXPECT_EQ(helicopter.CurentDriver(), nullptr);
  EXPECT_EQ(input->Engine(), engineBefore);
  EXPECT_EQ(log, std::vector<std::string>{"drive"});
}

TEST_F(HelicopterFixture, PilotGettingInAfterTheMainRotorIsGoneLeavesTheEngineIdle) {
  // Lost before the pilot sits down: he still gets the seat, but the engine is not set to 1.
  mainRotor->Detach(DetachType::Tear);
  RecordingDriver driver(log);
  helicopter.PutDriver(&driver);
  EXPECT_EQ(input->Engine(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"drive", "sat down"}));
}

TEST_F(HelicopterFixture, EmptySeatLetsNobodyOut) {
  helicopter.OutDriver(nullptr);
  helicopter.StopInteract();
  helicopter.Dispose();
  EXPECT_TRUE(log.empty());
  // A leave that really ran would have set -1, as in the seating test.
  EXPECT_EQ(input->Engine(), 0);
}

TEST_F(HelicopterFixture, DisposeLetsThePilotOutAndForgetsTheRotor) {
  RecordingDriver driver(log);
  helicopter.PutDriver(&driver);
  helicopter.Dispose();
  EXPECT_EQ(helicopter.CurentDriver(), nullptr);
  // A main rotor torn off normally stops the controller, so an unstopped one shows that the
  // helicopter no longer reacts to the rotor after Dispose.
  mainRotor->Detach(DetachType::Tear);
  EXPECT_FALSE(controller->Stopped);
}

// The expected pitch is 1.2 times the throttle: 0.5 gives 0.6 and 1 gives 1.2.
struct PitchCase {
  float throttle;
  float pitch;
};

class EngineSound : public HelicopterFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(EngineSound, PitchFollowsTheStickyThrottle) {
  input->SetEngine(1);
  input->HandleInput(GetParam().throttle * 3);
  // The sound is read after a fixed tick, once the helicopter has had its chance to pass the
  // throttle on.
  helicopter.FixedTick();
  EXPECT_NEAR(sound->pitch, GetParam().pitch, 1e-5f);
  EXPECT_NEAR(helicopter.EngineForce(), GetParam().throttle, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Throttles, EngineSound,
                         ::testing::Values(PitchCase{0, 0}, PitchCase{0.5f, 0.6f}, PitchCase{1, 1.2f}));

}  // namespace
}  // namespace bonebox::test
