// Interpolated bodies at a frame rate above the 50 Hz step: the transform moves smoothly between
// the step poses while the body itself keeps the step's pose, and a teleport is never undone.
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 3;  // m/s along X, no gravity
constexpr float kStep = 0.02f;  // the engine's default fixed step

struct ModeCase {
  const char* name;
  RigidbodyInterpolation mode;
  float frameStep;  // how far the shown transform moves each frame at least and at most
  float frameStepMax;
  float minLead, maxLead;  // transform x − body x, in steps of motion
};

class InterpolationTest : public PhysicsFixture, public ::testing::WithParamInterface<ModeCase> {
 protected:
  Rigidbody* Mover(RigidbodyInterpolation mode) {
    auto* body = Box(Vector3(0, 5, 0))->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(0);
    body->SetInterpolation(mode);
    body->SetVelocity(Vector3(kSpeed, 0, 0));
    return body;
  }
};

TEST_P(InterpolationTest, TheTransformMovesEveryFrameAndTheBodyKeepsTheStepPose) {
  const ModeCase& c = GetParam();
  Rigidbody* body = Mover(c.mode);
  for (int frame = 0; frame < 4; ++frame) engine.Step(kFrame);  // past the first steps
  const float perStep = kSpeed * kStep;
  float last = body->transform().position().x;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step(kFrame);
    const float shown = body->transform().position().x;
    EXPECT_GE(shown - last, c.frameStep - 1e-4f) << "frame " << frame;
    EXPECT_LE(shown - last, c.frameStepMax + 1e-4f) << "frame " << frame;
    const float lead = (shown - body->position().x) / perStep;
    EXPECT_GE(lead, c.minLead - 1e-3f) << "frame " << frame;
    EXPECT_LE(lead, c.maxLead + 1e-3f) << "frame " << frame;
    last = shown;
  }
  // The steps ran from step poses: the body is exactly where its steps took it.
  EXPECT_NEAR(body->position().x, perStep * static_cast<float>(engine.time().fixedStepCount), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, InterpolationTest,
    ::testing::Values(
        // Without interpolation the transform jumps a whole step or stands still.
        ModeCase{"None", RigidbodyInterpolation::None, 0, kSpeed * kStep, 0, 0},
        // One step behind at most, and never behind by more than a step.
        ModeCase{"Interpolate", RigidbodyInterpolation::Interpolate, kSpeed * kFrame, kSpeed * kFrame, -1, 0},
        ModeCase{"Extrapolate", RigidbodyInterpolation::Extrapolate, kSpeed * kFrame, kSpeed * kFrame, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterpolationTest, ATeleportBetweenStepsIsKept) {
  Rigidbody* body = Mover(RigidbodyInterpolation::Interpolate);
  for (int frame = 0; frame < 10; ++frame) engine.Step(kFrame);
  // Written between frames, six frames running: with and without a step in the next frame.
  for (int k = 0; k < 6; ++k) {
    const float y = 10.0f + static_cast<float>(k);
    body->transform().SetPosition(Vector3(0, y, 0));
    engine.Step(kFrame);
    EXPECT_NEAR(body->transform().position().y, y, 1e-4f) << "frame " << k;
    EXPECT_LT(body->transform().position().x, 0.1f) << "frame " << k;  // not dragged back to the old path
  }
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_NEAR(body->position().y, 15, 1e-4f);
  EXPECT_NEAR(body->transform().position().y, 15, 1e-4f);
}

}  // namespace
}  // namespace engine::test
