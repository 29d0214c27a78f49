// SDL events built by hand (no window, no SDL_Init): coordinates flip to y up, sticks to y up.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Each TEST_F builds a fresh fixture, so no key or finger state carries over between tests. Tests
// hand events to HandleSdlEvent, call engine.Step, and read the controls after that.
class SdlTranslatorTest : public ::testing::Test {
 protected:
  // The screen height is what the y flip is measured against, so it has to be set before events
  // arrive.
  SdlTranslatorTest() { input.SetScreenSize(Vector2(800, 600)); }
  // Reads a control by device layout and path. Both must exist, because the result is dereferenced
  // directly. Scalar controls such as buttons and triggers are read from x.
  Vector2 Value(const char* layout, const char* control) {
    return input.control(input.FindControl(input.FindDevice(layout), control))->value;
  }
  Engine engine;
  // Must stay declared after engine: members initialise in declaration order, and this reference
  // is obtained from it.
  InputSystem& input = InputSystem::Of(engine);
};

TEST_F(SdlTranslatorTest, KeysIgnoreRepeats) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
  input.HandleSdlEvent(e);
  engine.Step(0.02f);
  EXPECT_TRUE(input.GetKeyDown("leftShift"));
  // Key repeat reaches SDL as another key-down. It must not count as a new press, while GetKey
  // stays true because no key-up was sent.
  e.key.repeat = 1;
  input.HandleSdlEvent(e);
  engine.Step(0.02f);
  EXPECT_FALSE(input.GetKeyDown("leftShift"));
  EXPECT_TRUE(input.GetKey("leftShift"));
}

TEST_F(SdlTranslatorTest, MouseFlipsToYUpAndWheelNotchesAre120) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  // A position flips against the height, 600 - 50 = 550, while the relative motion below just
  // changes sign, 4 to -4.
  motion.motion.y = 50;
  motion.motion.xrel = 3;
  motion.motion.yrel = 4;
  input.HandleSdlEvent(motion);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  input.HandleSdlEvent(wheel);
  engine.Step(0.02f);
  EXPECT_EQ(input.mousePosition(), Vector2(100, 550));
  EXPECT_EQ(Value("Mouse", "delta"), Vector2(3, -4));
  EXPECT_EQ(Value("Mouse", "scroll"), Vector2(0, -240));
}

TEST_F(SdlTranslatorTest, ControllerStickYIsNegatedAndTriggerReadsZeroToOne) {
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // The 16-bit range is lopsided: -32768 has no positive counterpart, yet the stick must read
  // exactly 1.
  axis.caxis.value = -32768;  // pushed away from the player
  input.HandleSdlEvent(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 32767;
  input.HandleSdlEvent(axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  input.HandleSdlEvent(button);
  engine.Step(0.02f);
  EXPECT_EQ(Value("Gamepad", "leftStick"), Vector2(0, 1));
  EXPECT_FLOAT_EQ(Value("Gamepad", "rightTrigger").x, 1);
  EXPECT_FLOAT_EQ(Value("Gamepad", "dpad/left").x, 1);
}

TEST_F(SdlTranslatorTest, FingersBecomeTouchesInPixels) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  input.HandleSdlEvent(finger);
  engine.Step(0.02f);
  // x is 0.25 * 800 = 200 and y is 600 - 0.25 * 600 = 450. The first finger takes touch0 whatever
  // its id, and also drives primaryTouch.
  EXPECT_EQ(Value("Touchscreen", "touch0/position"), Vector2(200, 450));
  EXPECT_FLOAT_EQ(Value("Touchscreen", "primaryTouch/press").x, 1);
}

}  // namespace
}  // namespace engine
