// A left click on a UI control belongs to the UI: the game's actions bound to the mouse button
// hear neither its press nor its release, while presses on the scene (or on a finger-only look
// pad) still reach them.
#include <SDL.h>

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenControls.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class MousePressClaimTest : public UiTest {
 protected:
  MousePressClaimTest() {
    events.SetReadsInputDevices(true);
    shot.AddBinding("<Mouse>/leftButton");
    shot.started.Subscribe([this](const InputAction::CallbackContext&) { ++started; });
    shot.canceled.Subscribe([this](const InputAction::CallbackContext&) { ++canceled; });
    shot.Enable();
  }
  void Press(Vector2 at, bool down) {
    input.QueueMousePosition(at);
    input.QueueMouseButton(0, down);
    engine.Step(0.02f);
  }
  InputSystem& input = InputSystem::Of(engine);
  InputAction shot{"Shot", InputActionType::Button};
  int started = 0, canceled = 0;
};

TEST_F(MousePressClaimTest, OnlyPressesOffTheControlsReachTheActions) {
  Button* button = Add<Button>("button", Vector2(0), Vector2(100));
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Add("backdrop", Vector2(200, 0), Vector2(100));  // a picture takes no press
  OnScreenTouchpad* pad = Add<OnScreenTouchpad>("look pad", Vector2(400, 0), Vector2(100));
  pad->SetControlPath("<Touchscreen>/touch9/delta");

  struct Case {
    const char* where;
    Vector2 at;
    bool reachesActions;
  };
  const Case cases[] = {{"button", Vector2(50), false},
                        {"scene", Vector2(700, 500), true},
                        {"picture without a handler", Vector2(250, 50), true},
                        {"look pad", Vector2(450, 50), true},
                        {"button again", Vector2(50), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    started = canceled = 0;
    Press(c.at, true);
    EXPECT_EQ(started, c.reachesActions ? 1 : 0);
    EXPECT_EQ(shot.IsPressed(), c.reachesActions);
    EXPECT_EQ(input.GetMouseButton(0), c.reachesActions);
    EXPECT_EQ(input.GetMouseButtonDown(0), c.reachesActions);
    Press(c.at, false);
    EXPECT_EQ(canceled, c.reachesActions ? 1 : 0);
    EXPECT_EQ(input.GetMouseButtonUp(0), c.reachesActions);
  }
  EXPECT_EQ(clicks, 2);  // the UI still has its own clicks
}

TEST_F(MousePressClaimTest, AClickThatClosesItsWindowWithinTheFrameIsStillTheUis) {
  // Windowed, presses come from SDL events, which the UI handles as they arrive: by the time the
  // input system dispatches the press the button it landed on is gone.
  Button* button = Add<Button>("close", Vector2(0), Vector2(100));
  button->onClick.AddListener([button] { button->gameObject().SetActive(false); });
  auto feed = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 50;
    e.button.y = 600 - 50;
    input.HandleSdlEvent(e);
    events.HandleSdlEvent(e);
  };
  input.QueueMousePosition(Vector2(50));
  feed(SDL_MOUSEBUTTONDOWN);
  feed(SDL_MOUSEBUTTONUP);
  engine.Step(0.02f);
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(started, 0);
  feed(SDL_MOUSEBUTTONDOWN);  // the same spot, now over the scene
  engine.Step(0.02f);
  EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace engine
