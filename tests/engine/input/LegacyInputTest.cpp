#include <gtest/gtest.h>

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
  engine.Step(0.1f);
  EXPECT_TRUE(input.GetKey("g"));
  EXPECT_FALSE(input.GetKeyDown("g"));
  input.QueueKey("g", false);
  engine.Step(0.1f);
  EXPECT_FALSE(input.GetKey("g"));
  EXPECT_TRUE(input.GetKeyUp("g"));
  EXPECT_FALSE(input.GetKey("no such key"));
}

TEST_F(LegacyInputTest, HorizontalSmoothsTowardTheKeysAndSnapsOnReversal) {
  input.QueueKey("d", true);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
  input.QueueKey("d", false);
  input.QueueKey("a", true);
  engine.Step(0.1f);
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f);
}

TEST_F(LegacyInputTest, MouseAxesAndButtons) {
  input.QueueMouseDelta(Vector2(10, -20));
  input.QueueMouseDelta(Vector2(5, 0));  // motion adds up within a frame
  input.QueueMouseScroll(Vector2(0, 2));
  input.QueueMouseButton(1, true);
  engine.Step(0.1f);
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

}  // namespace
}  // namespace engine
