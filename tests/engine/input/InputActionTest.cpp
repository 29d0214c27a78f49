/*
 * Runs the action system end to end: an asset is built from a JSON document, raw input is queued,
 * the engine is stepped, and the values and phase notifications that come out are compared. Input
 * is taken up by the next step, so a test queues first and then calls Frame. The journal keeps
 * notifications in arrival order, which makes the order among actions sharing a key part of what
 * is checked. Other tests cover changes made from inside handlers, actions built in code, and the
 * parsing and writing of the document itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "tests/engine/input/InputTestDocument.h"

namespace engine {
namespace {

// An unexpected phase becomes "?", so it shows up as a journal mismatch instead of going
// unnoticed.
const char* PhaseName(InputActionPhase p) {
  switch (p) {
    case InputActionPhase::Started: return "started";
    case InputActionPhase::Performed: return "performed";
    case InputActionPhase::Canceled: return "canceled";
    default: return "?";
  }
}

class InputActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto built = InputActionAsset::FromJson(kInputTestDocument);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the asset
    // without checking it again.
    ASSERT_TRUE(built.ok()) << built.error();
    asset = std::move(built.value());
    asset->Enable();
    // Every notification of every action, in the order they arrive.
    for (const auto& action : asset->maps()[0]->actions()) {
      // The handler outlives this loop pass, so it captures a plain pointer by value; the action
      // itself belongs to the asset.
      InputAction* a = action.get();
      auto record = [this, a](const InputAction::CallbackContext& c) {
        journal.push_back(a->name() + " " + PhaseName(c.phase));
      };
      a->started.Subscribe(record);
      a->performed.Subscribe(record);
      a->canceled.Subscribe(record);
    }
    engine.Step(kDt);  // the initial-state checks find everything at rest
  }

  // The name must exist in the test document, because the lookup result is dereferenced unchecked.
  InputAction& Action(const char* name) { return *asset->FindAction(name); }
  // Clears before stepping, so afterwards the journal holds one step's notifications. Anything
  // sent between frames, such as by a Disable call, is dropped here.
  void Frame() {
    journal.clear();
    engine.Step(kDt);
  }

  // Seconds per step. The tap tests count frames against it: one frame is 0.05 s, five are 0.25 s.
  static constexpr float kDt = 0.05f;
  std::vector<std::string> journal;
  // Declaration order matters: input is initialised from engine, and asset comes last so that it
  // is destroyed while the engine and the journal its handlers write to still exist.
  Engine engine;
  InputSystem& input = InputSystem::Of(engine);
  std::unique_ptr<InputActionAsset> asset;
};

// One table row. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
struct InputCase {
  const char* name;
  std::function<void(InputSystem&)> before;  // injected in an earlier frame
  std::function<void(InputSystem&)> inject;  // injected in the checked frame
  const char* action;
  // Read as a Vector2 whatever the control is; a key or trigger shows up in x, so a pressed key is
  // {1, 0}.
  Vector2 value;
  std::vector<std::string> journal;
};

class InputTableTest : public InputActionTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTableTest, ValuesAndPhases) {
  const InputCase& c = GetParam();
  // The setup input gets a frame of its own. The second Frame clears its notifications, so a row
  // lists only what the checked frame sent.
  if (c.before) {
    c.before(input);
    Frame();
  }
  c.inject(input);
  Frame();
  const Vector2 v = Action(c.action).ReadValue<Vector2>();
  EXPECT_NEAR(v.x, c.value.x, 1e-3f);
  EXPECT_NEAR(v.y, c.value.y, 1e-3f);
  EXPECT_EQ(journal, c.journal);
}

using S = std::vector<std::string>;

// Scalar rows: the press point lies between 0.4 and 0.6, yet 0.4 is still readable as a value.
// Stick rows: (0.03, 0.03) has length 0.042, under the 0.05 minimum; 0.4875 reads (0.4875 - 0.05)
// / 0.875 = 0.5, so full output is reached at 0.925 and a stick at 1 is clamped. Scroll returns to
// rest by itself, hence a cancel with nothing queued. Touch is a pass-through action and reports
// performed alone. TouchPress uses Press(behavior=2), so its release performs once more before the
// cancel.
INSTANTIATE_TEST_SUITE_P(
    Inputs, InputTableTest,
    ::testing::Values(
        InputCase{"w_presses_move", nullptr, [](InputSystem& i) { i.QueueKey("w", true); }, "Move", {0, 1},
                  S{"Move started", "Move performed"}},
        InputCase{"w_and_d_read_unnormalised", nullptr,
                  [](InputSystem& i) {
                    // Up and right add to (1, 1), length 1.41; the composite does not scale the
                    // diagonal back to 1.
                    i.QueueKey("w", true);
                    i.QueueKey("d", true);
                  },
                  "Move", {1, 1}, S{"Move started", "Move performed"}},
        InputCase{"w_released_cancels_move", [](InputSystem& i) { i.QueueKey("w", true); },
                  [](InputSystem& i) { i.QueueKey("w", false); }, "Move", {0, 0}, S{"Move canceled"}},
        InputCase{"stick_moves_through_its_composite", nullptr,
                  [](InputSystem& i) { i.QueueControl("<Gamepad>/leftStick", Vector2(0.5f, -0.25f)); }, "Move",
                  {0.5f, -0.25f}, S{"Move started", "Move performed"}},
        InputCase{"f_feeds_three_actions_in_order", nullptr, [](InputSystem& i) { i.QueueKey("f", true); }, "Out",
                  {1, 0},
                  S{"Throw started", "Throw performed", "Drive started", "Drive performed", "Out started",
                    "Out performed"}},
        InputCase{"f_released", [](InputSystem& i) { i.QueueKey("f", true); },
                  [](InputSystem& i) { i.QueueKey("f", false); }, "Throw", {0, 0},
                  S{"Throw canceled", "Drive canceled", "Out canceled"}},
        InputCase{"trigger_below_press_point", nullptr,
                  [](InputSystem& i) { i.QueueControl("<Gamepad>/rightTrigger", Vector2(0.4f, 0)); }, "Hit",
                  {0.4f, 0}, S{}},
        InputCase{"trigger_past_press_point", nullptr,
                  [](InputSystem& i) { i.QueueControl("<Gamepad>/rightTrigger", Vector2(0.6f, 0)); }, "Hit",
                  {0.6f, 0}, S{"Hit started", "Hit performed"}},
        InputCase{"stick_inside_deadzone", nullptr,
                  [](InputSystem& i) { i.QueueControl("<Gamepad>/rightStick", Vector2(0.03f, 0.03f)); }, "Look",
                  {0, 0}, S{}},
        InputCase{"stick_rescaled_past_deadzone", nullptr,
                  [](InputSystem& i) { i.QueueControl("<Gamepad>/rightStick", Vector2(0, 0.4875f)); }, "Look",
                  {0, 0.5f}, S{"Look started", "Look performed"}},
        InputCase{"stick_full_is_clamped", nullptr,
                  [](InputSystem& i) { i.QueueControl("<Gamepad>/rightStick", Vector2(1, 0)); }, "Look",
                  {1, 0}, S{"Look started", "Look performed"}},
        InputCase{"scroll_notch_is_120", nullptr, [](InputSystem& i) { i.QueueMouseScroll(Vector2(0, -1)); },
                  "Zoom", {0, -120}, S{"Zoom started", "Zoom performed"}},
        InputCase{"scroll_goes_back_to_rest", [](InputSystem& i) { i.QueueMouseScroll(Vector2(0, 1)); },
                  [](InputSystem&) {}, "Zoom", {0, 0}, S{"Zoom canceled"}},
        InputCase{"touch_down", nullptr,
                  [](InputSystem& i) { i.QueueTouch(7, TouchPhase::Began, Vector2(100, 50)); }, "TouchPosition",
                  {100, 50},
                  S{"Touch performed", "TouchPosition started", "TouchPosition performed", "TouchPress started",
                    "TouchPress performed"}},
        InputCase{"touch_up_reports_release",
                  [](InputSystem& i) { i.QueueTouch(7, TouchPhase::Began, Vector2(100, 50)); },
                  [](InputSystem& i) { i.QueueTouch(7, TouchPhase::Ended, Vector2(100, 50)); }, "TouchPress",
                  {0, 0}, S{"TouchPress performed", "TouchPress canceled"}},
        InputCase{"empty_path_never_fires", nullptr, [](InputSystem& i) { i.QueueKey("l", true); }, "Lean", {0, 0},
                  S{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputActionTest, HandlerAddedDuringAnEventMissesIt) {
  // Entering a car on "f" subscribes the exit handler; the same press must not also exit.
  int outs = 0;
  // Drive hears "f" before Out does, so the inner handler is subscribed while Out's turn for the
  // same press is still to come.
  Action("Drive").performed.Subscribe([&](const auto&) {
    Action("Out").performed.Subscribe([&](const auto&) { ++outs; });
  });
  input.QueueKey("f", true);
  Frame();
  EXPECT_EQ(outs, 0);
  // Release and press go through in one step and must both count. Drive then subscribes a second
  // inner handler, which misses this press just as the first missed its own, so outs is 1 and not
  // 2.
  input.QueueKey("f", false);
  input.QueueKey("f", true);
  Frame();
  EXPECT_EQ(outs, 1);
}

// "f" feeds Throw, Drive and Out in that order. A handler that changes which actions listen
// must not make another action miss the press, hear it twice, or hear it after it stopped.
class ListenerChangeTest;
// One row: who is off at first, whose handler makes which change, and the exact journals of that
// press and the one after.
struct ListenerChangeCase {
  const char* name;
  const char* disabledFirst;  // an action off before the press, or null
  const char* handlerOf;      // whose started handler acts, once
  std::function<void(ListenerChangeTest&)> act;
  std::vector<std::string> press;      // what the press that ran the handler reached
  std::vector<std::string> nextPress;  // what the next press reaches
};

// Action is made public because the table's lambdas are not members of the fixture but have to
// call it.
class ListenerChangeTest : public InputActionTest, public ::testing::WithParamInterface<ListenerChangeCase> {
 public:
  using InputActionTest::Action;
  // Held by the fixture rather than the test body, so that a row can destroy it in the middle of a
  // press.
  std::unique_ptr<InputAction> extra;  // a code-built action on "f", after the document's
};

TEST_P(ListenerChangeTest, EachEnabledActionHearsThePressOnce) {
  const ListenerChangeCase& c = GetParam();
  if (c.disabledFirst) Action(c.disabledFirst).Disable();
  extra = std::make_unique<InputAction>("Extra", InputActionType::Button);
  extra->AddBinding("<Keyboard>/f");
  extra->started.Subscribe([this](const auto&) { journal.push_back("Extra started"); });
  extra->Enable();
  bool acted = false;
  // Subscribed after the journal's own handler, so the "started" entry is written before the
  // change is made.
  Action(c.handlerOf).started.Subscribe([&](const auto&) {
    // The flag is set before act runs, so the change happens once and the next press meets a
    // settled set of listeners.
    if (!std::exchange(acted, true)) c.act(*this);
  });
  input.QueueKey("f", true);
  Frame();
  EXPECT_EQ(journal, c.press);
  // The release has a frame of its own, so its cancel entries are cleared before the second press
  // is recorded.
  input.QueueKey("f", false);
  Frame();
  input.QueueKey("f", true);
  Frame();
  EXPECT_EQ(journal, c.nextPress);
}

// Joining takes effect from the next press, leaving at once. Throw, enabled by Drive's handler, is
// absent from the first journal and leads the second; Out, disabled by Throw's handler, is in
// neither. Destroying the extra action in mid-press must simply drop it, with the others still
// told once each.
INSTANTIATE_TEST_SUITE_P(
    Handlers, ListenerChangeTest,
    ::testing::Values(
        ListenerChangeCase{"earlier_action_enabled", "Throw", "Drive", [](auto& t) { t.Action("Throw").Enable(); },
                           S{"Drive started", "Drive performed", "Out started", "Out performed", "Extra started"},
                           S{"Throw started", "Throw performed", "Drive started", "Drive performed", "Out started",
                             "Out performed", "Extra started"}},
        ListenerChangeCase{"later_action_disabled", nullptr, "Throw", [](auto& t) { t.Action("Out").Disable(); },
                           S{"Throw started", "Throw performed", "Drive started", "Drive performed", "Extra started"},
                           S{"Throw started", "Throw performed", "Drive started", "Drive performed", "Extra started"}},
        ListenerChangeCase{"later_action_disabled_and_enabled_again", nullptr, "Throw",
                           [](auto& t) {
                             // Drive is enabled again before its turn comes, yet it sits this
                             // press out: enabling does not put an action back in line for an
                             // event already under way.
                             t.Action("Drive").Disable();
                             t.Action("Drive").Enable();
                           },
                           S{"Throw started", "Throw performed", "Out started", "Out performed", "Extra started"},
                           S{"Throw started", "Throw performed", "Drive started", "Drive performed", "Out started",
                             "Out performed", "Extra started"}},
        ListenerChangeCase{"own_action_disabled_and_enabled_again", nullptr, "Throw",
                           [](auto& t) {
                             // Disabling between started and performed cancels the action, so this
                             // press gives "Throw started", "Throw canceled" and no performed,
                             // even though Throw is enabled again straight away.
                             t.Action("Throw").Disable();
                             t.Action("Throw").Enable();
                           },
                           S{"Throw started", "Throw canceled", "Drive started", "Drive performed", "Out started",
                             "Out performed", "Extra started"},
                           S{"Throw started", "Throw performed", "Drive started", "Drive performed", "Out started",
                             "Out performed", "Extra started"}},
        ListenerChangeCase{"later_action_destroyed", nullptr, "Throw", [](auto& t) { t.extra.reset(); },
                           S{"Throw started", "Throw performed", "Drive started", "Drive performed", "Out started",
                             "Out performed"},
                           S{"Throw started", "Throw performed", "Drive started", "Drive performed", "Out started",
                             "Out performed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputActionTest, HandlerMayUnsubscribeItselfAndDisableItsAction) {
  SubscriptionToken token;
  int calls = 0;
  // The handler captures token by reference because the token is assigned only once Subscribe has
  // returned, which is well before the first press.
  token = Action("Jump").performed.Subscribe([&](const auto&) {
    ++calls;
    Action("Jump").performed.Unsubscribe(token);
    Action("Jump").Disable();
  });
  input.QueueKey("space", true);
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Action("Jump").enabled());
  // With the action enabled again and space freshly pressed, an unchanged count shows that the
  // unsubscribe held, not merely the disable.
  Action("Jump").Enable();
  input.QueueKey("space", false);
  input.QueueKey("space", true);
  Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(InputActionTest, PressedThisFrameLastsOneFrame) {
  input.QueueKey("space", true);
  Frame();
  EXPECT_TRUE(Action("Jump").IsPressed());
  EXPECT_TRUE(Action("Jump").WasPressedThisFrame());
  // Nothing is queued here: the held state carries over while the pressed-this-frame state ends.
  Frame();
  EXPECT_TRUE(Action("Jump").IsPressed());
  EXPECT_FALSE(Action("Jump").WasPressedThisFrame());
  input.QueueKey("space", false);
  Frame();
  EXPECT_TRUE(Action("Jump").WasReleasedThisFrame());
  EXPECT_FALSE(Action("Jump").IsPressed());
}

TEST_F(InputActionTest, QuickTapOnTouchFiveFeedsItsAction) {
  // A finger on each of touch0..4 first, so the sixth finger lands on touch5.
  for (int f = 0; f < 5; ++f) input.QueueTouch(f, TouchPhase::Began, Vector2(10.0f * f, 10));
  // The slot goes by arrival, not by finger id: id 42 takes touch5 because touch0 to touch4 are
  // occupied.
  input.QueueTouch(42, TouchPhase::Began, Vector2(300, 300));
  Frame();
  input.QueueTouch(42, TouchPhase::Ended, Vector2(302, 301));
  Frame();
  // A tap is known only at the release, so all three phases arrive in that one frame. The primary
  // touch has not changed, so its actions stay silent.
  EXPECT_EQ(journal, (S{"Controll started", "Controll performed", "Controll canceled"}));
}

TEST_F(InputActionTest, SlowReleaseIsNoTap) {
  input.QueueTouch(1, TouchPhase::Began, Vector2(300, 300));
  // Finger 1 holds touch0, so ids 2 to 6 take touch1 to touch5 and id 6 is the one bound to the
  // action. It does not move, which leaves time as the only reason to refuse the tap.
  for (int f = 1; f < 6; ++f) input.QueueTouch(f + 1, TouchPhase::Began, Vector2(0, 0));
  Frame();
  for (int i = 0; i < 5; ++i) Frame();  // 0.25 s
  input.QueueTouch(6, TouchPhase::Ended, Vector2(0, 0));
  Frame();
  EXPECT_EQ(journal, S{});
}

TEST_F(InputActionTest, DisablingCancelsAnActionInProgress) {
  input.QueueKey("space", true);
  Frame();
  // Drops the press, so what remains was sent by Disable itself, without waiting for a step. The
  // key is still down, yet the action no longer counts as pressed.
  journal.clear();
  Action("Jump").Disable();
  EXPECT_EQ(journal, S{"Jump canceled"});
  EXPECT_FALSE(Action("Jump").IsPressed());
}

TEST_F(InputActionTest, InitialStateCheckReportsAControlAlreadyHeld) {
  Action("Move").Disable();
  input.QueueKey("w", true);
  Frame();
  Action("Move").Enable();
  // No key event is queued. The entries come from the check made during this step, which the
  // document switches on for Move through initialStateCheck.
  Frame();
  EXPECT_EQ(journal, (S{"Move started", "Move performed"}));
}

TEST_F(InputActionTest, TouchpadOnAVirtualTouchscreenFeedsLook) {
  const int control = input.AttachVirtualControl("<Touchscreen>/touch9/delta");
  // Later calls use this handle, so a negative one ends the test here.
  ASSERT_GE(control, 0);
  EXPECT_GE(input.FindDevice("Touchscreen", true), 0);
  input.QueueControl(control, Vector2(2, 1));
  Frame();
  // Exact comparison works because the touch9/delta binding has no processor, unlike the right
  // stick's.
  EXPECT_EQ(Action("Look").ReadValue<Vector2>(), Vector2(2, 1));
  Frame();  // a virtual delta holds until its control sends again
  EXPECT_EQ(Action("Look").ReadValue<Vector2>(), Vector2(2, 1));
  input.ReleaseVirtualControl(control);
  Frame();
  EXPECT_EQ(Action("Look").ReadValue<Vector2>(), Vector2(0));
}

TEST_F(InputActionTest, CodeBuiltActionsBindWithoutADevice) {
  InputAction pinch("Pinch", InputActionType::Button);
  // The path names no device, and the action belongs to no map or asset. Finger 1 takes touch0, so
  // it needs the second finger to be pressed.
  pinch.AddBinding("touch1/press");
  pinch.Enable();
  input.QueueTouch(1, TouchPhase::Began, Vector2(0));
  input.QueueTouch(2, TouchPhase::Began, Vector2(5));
  Frame();
  EXPECT_TRUE(pinch.IsPressed());
}

TEST(InputDocumentTest, RefusesBadDocumentsWithAMessage) {
  Engine engine;
  // Pairs a text with a fragment its error must contain: broken syntax, a wrong root, an unknown
  // type, a binding to a missing action, and a number where a name belongs.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"maps": [{"name": "P", "actions": [{"name": "A", "type": "Sometimes"}]}]})", "unknown type"},
      {R"({"maps": [{"name": "P", "bindings": [{"path": "<Keyboard>/a", "action": "Nope"}]}]})", "unknown action"},
      {R"({"maps": [{"name": 3}]})", "not a string"},
  };
  for (const auto& [text, message] : cases) {
    auto asset = InputActionAsset::FromJson(text);
    ASSERT_FALSE(asset.ok()) << text;
    EXPECT_NE(asset.error().find(message), std::string::npos) << asset.error();
  }
}

TEST(InputDocumentTest, RoundTripsEveryKey) {
  auto doc = InputActionsDocument::Parse(kInputTestDocument);
  ASSERT_TRUE(doc.ok());
  auto again = InputActionsDocument::Parse(doc->ToJson());
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->ToJson(), doc->ToJson());
  // Comparing the two texts cannot reveal a key that ToJson leaves out both times, so a few values
  // are checked against the source: action 10 is TouchPress, binding 1 the "up" part of WASD.
  EXPECT_EQ(again->controlSchemes[0].devices[0].devicePath, "<VirtualMouse>");
  EXPECT_EQ(again->maps[0].actions[10].interactions, "Press(behavior=2)");
  EXPECT_TRUE(again->maps[0].bindings[1].isPartOfComposite);
}

}  // namespace
}  // namespace engine
