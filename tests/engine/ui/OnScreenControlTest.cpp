/*
 * Puts on-screen controls on the test canvas, drives them with simulated fingers and reads the
 * result from the far end, either an input action bound to the same control path or the widget's
 * own event. Pointer calls go to the event system, and a following engine step carries the new
 * control values to the actions, so the action checks come after a step. The last test goes the
 * other way: it queues raw touches and mouse input and checks that they arrive at an ordinary
 * button.
 */
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenControls.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class OnScreenControlTest : public UiTest {
 protected:
  // Builds a control of type T on an image of its own and binds it to `path`. The object is
  // switched off while the component is added, so activating it at the end attaches the control
  // with the right path from the start.
  template <class T>
  T* AddControl(const char* path, Vector2 min, Vector2 size) {
    Image* image = Add("control", min, size);
    image->gameObject().SetActive(false);  // the path is set before the control attaches
    T* control = image->gameObject().AddComponent<T>();
    control->SetControlPath(path);
    image->gameObject().SetActive(true);
    return control;
  }
  InputSystem& input = InputSystem::Of(engine);
};

TEST_F(OnScreenControlTest, ButtonSendsOneWhilePressedAndFeedsTheAction) {
  OnScreenButton* button = AddControl<OnScreenButton>("<Touchscreen>/touch5/tap", Vector2(0), Vector2(100));
  InputAction controll("Controll", InputActionType::Button);
  controll.AddBinding("<Touchscreen>/touch5/tap");
  controll.Enable();
  events.PointerDown(0, Vector2(50));
  engine.Step(0.02f);
  EXPECT_TRUE(controll.IsPressed());
  events.PointerUp(0, Vector2(50));
  engine.Step(0.02f);
  EXPECT_FALSE(controll.IsPressed());
  // Inverting flips the sign of the value sent, so the same press now reads -1 instead of 1.
  button->SetInverted(true);
  events.PointerDown(0, Vector2(50));
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(controll.ReadValue<float>(), -1);
  button->gameObject().SetActive(false);  // releasing the control sets it back to rest
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(controll.ReadValue<float>(), 0);
}

TEST_F(OnScreenControlTest, FloatingStickCentresWhereTheFingerLands) {
  AddControl<OnScreenStick>("<Gamepad>/leftStick", Vector2(0), Vector2(400));
  InputAction move("Move");
  move.AddBinding("<Gamepad>/leftStick");
  move.Enable();
  events.PointerDown(0, Vector2(200, 200));
  events.PointerMove(0, Vector2(225, 200));
  engine.Step(0.02f);
  // The stick has no fixed centre: 25 pixels right of the landing point reads 0.5, so full
  // deflection takes 50.
  EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0.5f, 0));
  events.PointerMove(0, Vector2(200, 100));  // beyond the range: length 1
  engine.Step(0.02f);
  EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0, -1));
  events.PointerUp(0, Vector2(200, 100));
  engine.Step(0.02f);
  EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0));
}

TEST_F(OnScreenControlTest, TouchpadSendsScaledFrameDeltasAndZeroOnLift) {
  // The finger moves by (40, 20) and the pad reports (2, 1), a twentieth of the distance in
  // pixels.
  OnScreenTouchpad* pad = AddControl<OnScreenTouchpad>("<Touchscreen>/touch9/delta", Vector2(0), Vector2(400));
  pad->TouchDeltaChanged.AddListener([&](Vector2 v) { values.push_back(v); });
  events.PointerDown(0, Vector2(100, 100));
  engine.Step(0.02f);  // resting finger
  events.PointerMove(0, Vector2(140, 120));
  engine.Step(0.02f);
  events.PointerUp(0, Vector2(140, 120));
  engine.Step(0.02f);
  // The lift after a drag ends the drag (zero) and releases the pad (zero again).
  EXPECT_EQ(values, (std::vector<Vector2>{Vector2(0), Vector2(2, 1), Vector2(0), Vector2(0)}));
}

TEST_F(OnScreenControlTest, RealTouchesReachWidgetsThroughTheInputSystem) {
  // The fixture turns device reading off; without this the queued touches and mouse presses would
  // not reach the button.
  events.SetReadsInputDevices(true);
  Button* button = Add<Button>("b", Vector2(0), Vector2(100));
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  input.QueueTouch(3, TouchPhase::Began, Vector2(50, 50));
  engine.Step(0.02f);
  EXPECT_TRUE(button->isPressed());
  input.QueueTouch(3, TouchPhase::Ended, Vector2(50, 50));
  engine.Step(0.02f);
  input.QueueMousePosition(Vector2(20, 20));
  input.QueueMouseButton(0, true);
  engine.Step(0.02f);
  input.QueueMouseButton(0, false);
  engine.Step(0.02f);
  // One click came from the touch and one from the mouse.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
