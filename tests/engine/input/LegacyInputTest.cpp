/*
 * Checks the polling side of input: keys, mouse and named axes are read by name or number after a
 * step instead of arriving through action callbacks. Each test queues raw input, steps the engine
 * by 0.1 s and reads the state back. Key axes ramp over several steps, while the gamepad axes give
 * their final value in the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

class LegacyInputTest : public ::testing::Test {
 protected:
  Engine engine;
  InputSystem& input = InputSystem::Of(engine);
};

TEST_F(LegacyInputTest, KeyHeldPressedAndReleased) {
  input.QueueKey("g", true);
  engine.Step(0.1f);
  EXPECT_TRUE(input.GetKey("g"));
  EXPECT_TRUE(input.GetKeyDown("g"));
  // A step without input: the key stays held, but the down edge lasted for one step.
  engine.Step(0.1f);
  EXPECT_TRUE(input.GetKey("g"));
  EXPECT_FALSE(input.GetKeyDown("g"));
  input.QueueKey("g", false);
  engine.Step(0.1f);
  EXPECT_FALSE(input.GetKey("g"));
  EXPECT_TRUE(input.GetKeyUp("g"));
  // An unknown name reads as not held.
  EXPECT_FALSE(input.GetKey("no such key"));
}

TEST_F(LegacyInputTest, HorizontalSmoothsTowardTheKeysAndSnapsOnReversal) {
  input.QueueKey("d", true);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1);
  // The smoothed value moves 3 per second, so 0.1 s gives 0.3, while the raw value is 1 at once.
  // Five more steps would make 1.8, which is capped at 1.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
  input.QueueKey("d", false);
  input.QueueKey("a", true);
  engine.Step(0.1f);
  // On reversal the value drops to 0 before moving, hence -0.3; ramping down from 1 would give
  // 0.7.
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f);
}

TEST_F(LegacyInputTest, MouseAxesAndButtons) {
  input.QueueMouseDelta(Vector2(10, -20));
  input.QueueMouseDelta(Vector2(5, 0));  // motion adds up within a frame
  input.QueueMouseScroll(Vector2(0, 2));
  input.QueueMouseButton(1, true);
  engine.Step(0.1f);
  // Axis values are a tenth of the queued amounts: (10 + 5) * 0.1 = 1.5, -20 * 0.1 = -2 and 2 *
  // 0.1 = 0.2.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  engine.Step(0.1f);  // nothing moved: deltas are back at rest
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0);
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButton(1));  // the static facade reads the same system
}

TEST_F(LegacyInputTest, CursorLockIsKeptHeadless) {
  input.SetCursorLockState(CursorLockMode::Locked);
  EXPECT_EQ(input.cursorLockState(), CursorLockMode::Locked);
}

// One row: all its controls are set before a single step, then one axis is read.
struct PadAxisCase {
  const char* name;
  std::vector<std::pair<const char*, Vector2>> controls;  // set on the physical gamepad
  const char* axis;
  float expected;
};

class PadAxisTest : public LegacyInputTest, public ::testing::WithParamInterface<PadAxisCase> {};

TEST_P(PadAxisTest, ReadsTheFlightLayout) {
  const PadAxisCase& c = GetParam();
  for (const auto& [path, value] : c.controls) input.QueueControl(path, value);
  engine.Step(0.1f);
  EXPECT_NEAR(input.GetAxisRaw(c.axis), c.expected, 1e-5f);
  EXPECT_NEAR(input.GetAxis(c.axis), c.expected, 1e-5f);  // not smoothed
}

// The dead zone is 0.1 with the rest rescaled: (0.55 - 0.1) / 0.9 = 0.5. It works per axis, since
// (0.08, -0.09) has length 0.12 and still reads 0. The triggers subtract, 1 - 0.5 = 0.5, and the
// left trigger's 0.55 is rescaled too. Left stick and right shoulder add to 0.5 + 1 = 1.5, which
// is clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Helicopter, PadAxisTest,
    ::testing::Values(
        PadAxisCase{"throttle_from_left_stick", {{"<Gamepad>/leftStick", {0.2f, 1}}}, "Heli Throttle", 1},
        PadAxisCase{"yaw_from_left_stick", {{"<Gamepad>/leftStick", {-1, 0.3f}}}, "Heli Yaw", -1},
        PadAxisCase{"pitch_from_right_stick", {{"<Gamepad>/rightStick", {0, -0.55f}}}, "Heli Pitch", -0.5f},
        PadAxisCase{"roll_from_right_stick", {{"<Gamepad>/rightStick", {0.55f, 0}}}, "Heli Roll", 0.5f},
        PadAxisCase{"inside_the_dead_zone", {{"<Gamepad>/rightStick", {0.08f, -0.09f}}}, "Heli Roll", 0},
        PadAxisCase{"triggers_climb_and_sink",
                    {{"<Gamepad>/rightTrigger", {1, 0}}, {"<Gamepad>/leftTrigger", {0.55f, 0}}},
                    "Heli Throttle", 0.5f},
        PadAxisCase{"sources_add_up_and_clamp",
                    {{"<Gamepad>/leftStick", {0.55f, 0}}, {"<Gamepad>/rightShoulder", {1, 0}}}, "Heli Yaw", 1},
        PadAxisCase{"name_is_case_insensitive", {{"<Gamepad>/rightStick", {1, 0}}}, "heli roll", 1},
        PadAxisCase{"unknown_name_reads_zero", {{"<Gamepad>/rightStick", {1, 1}}}, "Heli Hover", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
