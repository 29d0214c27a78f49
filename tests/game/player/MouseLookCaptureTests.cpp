// Desktop mouse look: the mouse turns the camera only while the cursor is captured by a press
// on the scene; Tab and a window opening over the location free it; a stick or a finger never
// waits for it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/player/camera/MouseLookCapture.h"

namespace bonebox::testing {
namespace {

class MouseLookCaptureTest : public ::testing::Test {
 protected:
  MouseLookCaptureTest() {
    engine::EventSystem::Of(_engine).SetScreenSize(engine::Vector2(800, 600));
    _look.AddBinding("<Mouse>/delta");
    _look.AddBinding("<Gamepad>/rightStick");
    _look.Enable();
    _capture.SetAllowed(true);
  }
  void Frame() {
    _engine.Step(0.02f);
    _capture.Update();
  }
  void Press(int button, engine::Vector2 at) {
    _input.QueueMousePosition(at);
    _input.QueueMouseButton(button, true);
    Frame();
    _input.QueueMouseButton(button, false);
    Frame();
  }
  bool MouseLooks() {
    _input.QueueMouseDelta(engine::Vector2(5, 0));
    _engine.Step(0.02f);
    return _capture.LetsLook(_look);
  }
  // A button in the lower left corner, on a window of its own.
  engine::GameObject* OpenWindowWithButton() {
    engine::GameObject* window = _engine.CreateGameObject("Window", &engine::Canvas::WindowsRoot(_engine).transform());
    engine::GameObject* button = _engine.CreateGameObject("Button", &window->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->SetAnchors(engine::Vector2(0), engine::Vector2(0));
    rect->SetPivot(engine::Vector2(0));
    rect->SetSizeDelta(engine::Vector2(100));
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    return window;
  }

  engine::Engine _engine;
  engine::InputSystem& _input = engine::InputSystem::Of(_engine);
  engine::InputAction _look{"Look"};
  MouseLookCapture _capture;
};

TEST_F(MouseLookCaptureTest, APressOnTheSceneCapturesAndTabFreesTheCursor) {
  EXPECT_FALSE(MouseLooks());
  Press(0, engine::Vector2(400, 300));
  EXPECT_TRUE(_capture.captured());
  EXPECT_TRUE(MouseLooks());
  _input.QueueKey("tab", true);
  Frame();
  EXPECT_FALSE(_capture.captured());
  EXPECT_FALSE(MouseLooks());
  Press(1, engine::Vector2(400, 300));  // the right button captures as well
  EXPECT_TRUE(_capture.captured());
}

TEST_F(MouseLookCaptureTest, TheCursorsWayToTheCapturingClickTurnsNothing) {
  _input.QueueMousePosition(engine::Vector2(400, 300));
  _input.QueueMouseDelta(engine::Vector2(-400, 265));  // the cursor jumped to where it clicks
  _input.QueueMouseButton(0, true);
  Frame();
  ASSERT_TRUE(_capture.captured());
  EXPECT_FALSE(_capture.LetsLook(_look));
  _input.QueueMouseButton(0, false);
  _input.QueueMouseDelta(engine::Vector2(5, 0));
  Frame();
  EXPECT_TRUE(_capture.LetsLook(_look));
}

// The capturing click only takes the mouse into the game; the next one punches (or shoots). The
// actions may be dispatched before or after the capture's own update in that frame.
TEST_F(MouseLookCaptureTest, TheCapturingClickSetsOffNoActionAndTheNextOneDoes) {
  engine::InputAction punch{"Punch"};
  punch.AddBinding("<Mouse>/leftButton");
  punch.AddBinding("<Keyboard>/e");
  punch.Enable();
  int punches = 0;
  punch.performed.Subscribe([&](const auto&) { punches += _capture.IsCapturingPress(punch) ? 0 : 1; });
  _input.QueueMousePosition(engine::Vector2(400, 300));
  _input.QueueMouseButton(0, true);
  _engine.Step(0.02f);  // dispatched before the capture
  EXPECT_TRUE(_capture.IsCapturingPress(punch)) << "asked after the dispatch, before the capture";
  _capture.Update();
  EXPECT_TRUE(_capture.captured());
  EXPECT_TRUE(_capture.IsCapturingPress(punch)) << "asked after the capture, in its frame";
  _input.QueueMouseButton(0, false);
  Frame();
  EXPECT_EQ(punches, 0);
  Press(0, engine::Vector2(400, 300));
  EXPECT_EQ(punches, 1);
  _input.QueueKey("tab", true);
  Frame();
  _input.QueueKey("tab", false);
  Frame();
  _input.QueueKey("e", true);
  Frame();
  EXPECT_EQ(punches, 2) << "a key is never a capturing press";
}

TEST_F(MouseLookCaptureTest, APressOnTheUiCapturesNothingAndAWindowOpeningFreesTheCursor) {
  engine::GameObject* hud = OpenWindowWithButton();
  Frame();
  for (int button : {0, 1}) {
    Press(button, engine::Vector2(50));
    EXPECT_FALSE(_capture.captured()) << "button " << button;
  }
  Press(0, engine::Vector2(400, 300));
  ASSERT_TRUE(_capture.captured());
  _engine.Destroy(hud);  // a window closing keeps the capture
  Frame();
  EXPECT_TRUE(_capture.captured());
  OpenWindowWithButton();
  Frame();
  EXPECT_FALSE(_capture.captured());
}

TEST_F(MouseLookCaptureTest, AWindowOpeningAsAnotherClosesFreesTheCursorAndABackdropCapturesNothing) {
  engine::GameObject* hud = OpenWindowWithButton();
  Frame();
  Press(0, engine::Vector2(400, 300));
  ASSERT_TRUE(_capture.captured());
  _engine.Destroy(hud);  // the mission's HUD gives way to its end window in one frame
  engine::GameObject* end = OpenWindowWithButton();
  Frame();
  EXPECT_FALSE(_capture.captured());

  // A full-screen dimmed backdrop behind the end window's button takes no clicks, yet a press on it
  // is a press on the window.
  engine::GameObject* backdrop = _engine.CreateGameObject("Backdrop", &end->transform());
  auto* rect = backdrop->AddComponent<engine::RectTransform>();
  rect->SetAnchors(engine::Vector2(0), engine::Vector2(1));
  backdrop->AddComponent<engine::Image>();
  backdrop->transform().SetSiblingIndex(0);
  Frame();
  Press(0, engine::Vector2(400, 300));
  EXPECT_FALSE(_capture.captured());
}

TEST_F(MouseLookCaptureTest, AStickLooksWithoutACaptureAndSwitchingOffFreesTheCursor) {
  _input.QueueControl("<Gamepad>/rightStick", engine::Vector2(0.8f, 0));
  _engine.Step(0.02f);
  EXPECT_TRUE(_capture.LetsLook(_look));
  _input.QueueControl("<Gamepad>/rightStick", engine::Vector2(0));
  Press(0, engine::Vector2(400, 300));
  ASSERT_TRUE(_capture.captured());
  _capture.SetAllowed(false);
  EXPECT_FALSE(_capture.captured());
  Press(0, engine::Vector2(400, 300));
  EXPECT_FALSE(_capture.captured());
  EXPECT_TRUE(MouseLooks());  // off: the mouse looks as it always did (the sandbox camera's own rules)
}

}  // namespace
}  // namespace bonebox::testing
