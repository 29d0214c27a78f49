/*
 * Drives the UI script steps (click, key and the window checks) against a small canvas built in
 * code. A click goes through the parser, the registered action and the pointer, so it counts only
 * if the button is really reached. Failures are a table: a case may first change the standing
 * window, then runs one step that must end the session. The key test calls Update and Step by
 * hand, since it depends on which frame sees the press.
 */
#include "app/runtime/UiScriptActions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIWindow.h"
#include "tests/app/ScriptFixture.h"

namespace bonebox::app {
namespace {

class TestWindow : public UIWindow {
 public:
  void CloseWindowButtonClicked(UIButton*) override { Close(); }
};

// A canvas with one window, "UITestWindow", holding a button "OkButton" in a "Panel".
class UiScriptTest : public ScriptTest {
 public:
  UiScriptTest() {
    RegisterUiScriptActions(engine);
    // Screen and window have the same size, so the centred elements lie on screen.
    engine::EventSystem::Of(engine).SetScreenSize(engine::Vector2(800, 600));
    auto* canvas = engine.CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
    engine::GameObject* root = Element("UITestWindow", &canvas->gameObject(), engine::Vector2(800, 600));
    window = root->AddComponent<TestWindow>();
    engine::GameObject* panel = Element("Panel", root, engine::Vector2(400, 300));
    button = Element("OkButton", panel, engine::Vector2(100, 40))->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    // Title sits on the same spot as OkButton and is created after it, so as a raycast target it
    // could take the click. It has no Button either, which the NotAButton case relies on.
    Element("Title", panel, engine::Vector2(100, 40))->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // Opened last, with its content in place; a click step finds only open windows.
    window->Open({});
  }

  // A centred element with an image, so the pointer can hit it.
  engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* object = engine.CreateGameObject(name, &parent->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    object->AddComponent<engine::Image>();
    return object;
  }

  int clicks = 0;
  TestWindow* window = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(UiScriptTest, ClickPressesTheButtonThroughThePointer) {
  SessionScript script = One(R"({"do": "click", "window": "UITestWindow", "button": "OkButton"})");
  // One frame covers the whole click, press and release together.
  Run(script);
  EXPECT_FALSE(host.quit);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Contains("[SCRIPT] Clicked UITestWindow / OkButton"));
}

// A step that must fail. The what text becomes the test's name, so it must be unique and hold only
// letters, digits and underscores. A null arrange leaves the fixture as built, and message is a
// part of the expected log line.
struct StepFailure {
  const char* what;
  void (*arrange)(UiScriptTest&);
  const char* step;
  const char* message;
};

class UiScriptFailureTest : public UiScriptTest, public ::testing::WithParamInterface<StepFailure> {};

TEST_P(UiScriptFailureTest, EndsTheSessionNamingTheStep) {
  const StepFailure& c = GetParam();
  if (c.arrange) c.arrange(*this);
  SessionScript script = One(c.step);
  Run(script);
  EXPECT_TRUE(host.quit);
  EXPECT_EQ(host.exitCode, 1);
  EXPECT_EQ(log.Count("[SCRIPT] Step 0 ("), 1u);
  EXPECT_TRUE(log.Contains(c.message)) << "last line: " << log.Entries().back().text;
  // A refused click must not reach the button, even when the button exists and is merely covered
  // or not interactable.
  EXPECT_EQ(clicks, 0);
}

// This step succeeds in the untouched window, so in the cases that use it the arranged change
// alone causes the failure.
constexpr const char* kClickOk = R"({"do": "click", "window": "UITestWindow", "button": "OkButton"})";

// The arrange member is a plain function pointer, so the lambdas capture nothing and get the
// fixture as an argument. In CoveredButton the 800 by 600 Cover is added to the window after the
// panel and lies over the button, so the pointer finds it first.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiScriptFailureTest,
    ::testing::Values(
        StepFailure{"ClosedWindow", [](UiScriptTest& t) { t.window->Close(); }, kClickOk,
                    "no open window named \"UITestWindow\""},
        StepFailure{"NoSuchWindow", nullptr, R"({"do": "click", "window": "UIOtherWindow", "button": "OkButton"})",
                    "no open window named \"UIOtherWindow\""},
        StepFailure{"NoSuchButton", nullptr, R"({"do": "click", "window": "UITestWindow", "button": "CancelButton"})",
                    "has no object named \"CancelButton\""},
        StepFailure{"NotAButton", nullptr, R"({"do": "click", "window": "UITestWindow", "button": "Title"})",
                    "is no button"},
        StepFailure{"InactiveButton", [](UiScriptTest& t) { t.button->gameObject().SetActive(false); }, kClickOk,
                    "is not active"},
        StepFailure{"NonInteractableButton", [](UiScriptTest& t) { t.button->SetInteractable(false); }, kClickOk,
                    "is not interactable"},
        StepFailure{"CoveredButton",
                    [](UiScriptTest& t) { t.Element("Cover", &t.window->gameObject(), engine::Vector2(800, 600)); },
                    kClickOk, "under the pointer: \"Cover\""},
        StepFailure{"WindowStillOpen", nullptr, R"({"do": "expectNoWindow", "name": "UITestWindow"})",
                    "the window \"UITestWindow\" is open"},
        StepFailure{"UnknownKey", nullptr, R"({"do": "key", "key": "NoSuchKey"})", "no key named \"NoSuchKey\""},
        StepFailure{"MissingKey", nullptr, R"({"do": "key"})", "no key named \"\""},
        StepFailure{"NegativeHold", nullptr, R"({"do": "key", "key": "P", "hold": -1})",
                    "\"hold\" must be 0 to 60 seconds"},
        StepFailure{"FieldOfTheWrongType", nullptr, R"({"do": "click", "window": 3, "button": "OkButton"})",
                    "(click) failed: "}),
    [](const ::testing::TestParamInfo<StepFailure>& info) { return std::string(info.param.what); });

TEST_F(UiScriptTest, WindowChecksFollowOpeningAndClosing) {
  SessionScript script = Read(R"({"steps": [
      {"do": "waitForNoWindow", "name": "UITestWindow", "timeout": 5},
      {"do": "expectNoWindow", "name": "UITestWindow"}]})");
  // Only 0.2 s of the 5 s limit has passed, so the wait is neither met nor timed out.
  Run(script, 10);
  EXPECT_FALSE(script.finished());  // held while the window is open
  window->Close();
  Run(script);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(host.quit);
}

// A pressed key reaches both the legacy polling and a bound action, for one frame unless held.
TEST_F(UiScriptTest, KeyIsPressedThenReleased) {
  engine::InputSystem& input = engine::InputSystem::Of(engine);
  engine::InputAction push("Push", engine::InputActionType::Button);
  push.AddBinding("<Keyboard>/p");
  push.Enable();
  int performed = 0;
  push.performed.Subscribe([&](const engine::InputAction::CallbackContext&) { ++performed; });

  // The script's P, the polled p and the bound path name the same key, so its case does not matter
  // here.
  SessionScript tap = One(R"({"do": "key", "key": "P"})");
  // Updated before the engine steps, so the press is there when the next step reads the input; Run
  // would step first.
  tap.Update(0, host);
  engine.Step(kFrame);
  EXPECT_TRUE(input.GetKeyDown("p"));
  EXPECT_TRUE(push.IsPressed());
  EXPECT_EQ(performed, 1);
  engine.Step(kFrame);
  EXPECT_TRUE(input.GetKeyUp("p"));
  EXPECT_FALSE(push.IsPressed());

  SessionScript hold = One(R"({"do": "key", "key": "space", "hold": 0.5})");
  hold.Update(0, host);
  for (int i = 0; i < 20; ++i) engine.Step(kFrame);  // 0.4 s
  EXPECT_TRUE(input.GetKey("space"));
  // Now 0.6 s in all, past the hold of 0.5.
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  EXPECT_FALSE(input.GetKey("space"));
  EXPECT_FALSE(host.quit);
}

}  // namespace
}  // namespace bonebox::app
