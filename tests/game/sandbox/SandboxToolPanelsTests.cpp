// The move and exploder tabs of the shipped sandbox window, the row of the caught entity's
// actions, and the HUD's tabbed tools panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenControls.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/sandbox/tools/ExploderTool.h"
#include "game/sandbox/tools/MoveTool.h"
#include "game/sandbox/tools/SpawnerTool.h"
#include "game/sandbox/ui/UIEntityActions.h"
#include "game/sandbox/ui/UISandboxExploderPanel.h"
#include "game/sandbox/ui/UISandboxMovePanel.h"
#include "game/sandbox/ui/UISandboxToolsPanel.h"
#include "tests/game/combat/TemplateSupport.h"
#include "tests/game/sandbox/SandboxWindowsFixture.h"

namespace bonebox::sandboxtests {

// An action that only counts its runs.
class CountedAction : public IInteractiveAction {
 public:
  void Init() override {}
  void Dispose() override {}
  // The template stores the state as a plain number, so a test can give an action any state
  // without driving it there.
  ActionState CurrentState() const override { return static_cast<ActionState>(_state); }
  std::string_view ActionName() const override { return _name; }
  void DoAction() override { ++runs; }
  int runs = 0;
  template <class L>
  static void DeclareFields(L& f) {
    // Box writes these two keys for every action it creates, so they must stay the same in both
    // places.
    f.Field("name", &CountedAction::_name);
    f.Field("state", &CountedAction::_state);
  }

 private:
  std::string _name;
  int _state = 0;
};

// Needed for the "$type" in Box to find the class; the interface named last is what the entity's
// action list holds.
ENGINE_REGISTER_TYPE(CountedAction, "bonebox.sandboxtests.CountedAction", IInteractiveAction)

namespace {

// Works on the real sandbox window, pressing its buttons by object name and then reading both the
// tool and the buttons. Tests move the player's camera root to aim, so what the window shows comes
// from the tool's own catching.
class SandboxToolPanelsTest : public SandboxWindowsFixture {
 protected:
  void SetUp() override {
    _window = OpenSandbox();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
    // window and both tools without checking them again.
    ASSERT_NE(_window, nullptr);
    _mover = _sandbox->GetSandboxToolByType<MoveTool>();
    _exploder = _sandbox->GetSandboxToolByType<ExploderTool>();
    ASSERT_TRUE(_mover && _exploder);
    _eye = _sandbox->Player()->CameraRoot();
  }
  // A kinematic one-metre box with the named actions, at `at`.
  InteractableObject* Box(const engine::Vector3& at, const std::vector<std::string>& actions) {
    std::string list;
    // The states cycle through 0, 1 and 2, so three actions cover three different states. With no
    // names the list stays empty and the entity has no actions.
    for (size_t i = 0; i < actions.size(); ++i)
      list += std::string(i ? ", " : "") + R"({"$type": "bonebox.sandboxtests.CountedAction", "name": ")" + actions[i] +
              R"(", "state": )" + std::to_string(i % 3) + "}";
    _templates.push_back(test::TemplateFromText(R"({"name": "Box", "$id": 1, "components": [
      {"$type": "engine.Rigidbody", "$id": 2, "isKinematic": true, "useGravity": false},
      {"$type": "engine.BoxCollider", "size": [1, 1, 1]},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "Rigidbodies": [{"$ref": 2}],
       "InteractiveActions": [)" + list + "]}]}"));
    InteractableObject* box = test::SpawnFrom(*_templates.back());
    box->Root()->SetPosition(at);
    return box;
  }
  void AimAt(const engine::Vector3& point) {
    // The eye is put 5 in front of the point, looking along positive z. For a box centred at z 10
    // it stands at z 5, and the front face is 4.5 away. The two steps let the tool catch the box
    // and the window follow.
    _eye->SetPositionAndRotation(point - engine::Vector3(0, 0, 5), engine::math::LookRotation(engine::Vector3(0, 0, 1)));
    Step(2);
  }
  bool Lit(const char* name) { return Find(_window, name)->GetComponent<UIHighlightedButton>()->IsHighlighted(); }
  // This is false as well when a parent is hidden, so it says what the player sees and not which
  // object was switched off.
  bool Shown(const char* name) { return Find(_window, name)->activeInHierarchy(); }
  engine::OnScreenTouchpad* Pad(const char* button) {
    return Find(_window, button)->GetComponentInChildren<engine::OnScreenTouchpad>();
  }

  UISandboxWindow* _window = nullptr;
  MoveTool* _mover = nullptr;
  ExploderTool* _exploder = nullptr;
  engine::Transform* _eye = nullptr;
  // Keeps the template of every spawned box for as long as the test runs.
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

TEST_F(SandboxToolPanelsTest, TheMoveTabSwitchesTheMoverAndItsButtonsFollowTheTool) {
  InteractableObject* box = Box({20, 0.5f, 10}, {});
  Click(_window, "MoveTab");
  EXPECT_TRUE(_mover->IsActive());
  EXPECT_FALSE(_sandbox->GetSandboxToolByType<SpawnerTool>()->IsActive());
  EXPECT_FALSE(Lit("RotateYButton")) << "nothing held: no rotation";
  AimAt({20, 0.5f, 10});
  EXPECT_TRUE(Lit("HoldButton"));
  EXPECT_TRUE(Lit("FreezeButton"));
  // Hold and drop take each other's place, and the rotate buttons light only while something is
  // held.
  Click(_window, "HoldButton");
  EXPECT_EQ(_mover->HoldingInteractableObject(), box);
  EXPECT_FALSE(Shown("HoldButton"));
  EXPECT_TRUE(Shown("DropButton"));
  for (const char* rotate : {"RotateXButton", "RotateYButton", "RotateZButton"}) EXPECT_TRUE(Lit(rotate)) << rotate;
  EXPECT_TRUE(Lit("FreezeButton")) << "a held prop can be frozen";

  // Freezing a held box also lets go of it. The hold and rotate buttons must follow at once, while
  // the swap to the unfreeze button waits for the next aim report.
  Click(_window, "FreezeButton");
  EXPECT_TRUE(box->IsFreezed());
  EXPECT_EQ(_mover->HoldingObject(), nullptr);
  EXPECT_TRUE(Shown("HoldButton"));
  EXPECT_FALSE(Shown("DropButton"));
  EXPECT_FALSE(Lit("RotateXButton"));
  Step(2);  // the aim reports the frozen box: unfreeze takes the freeze button's place
  EXPECT_TRUE(Shown("UnfreezeButton"));
  EXPECT_FALSE(Shown("FreezeButton"));
  Click(_window, "UnfreezeButton");
  // Unfreezing needs no new step: the aim is still on the box, and the freeze button is back
  // directly after the press.
  EXPECT_FALSE(box->IsFreezed());
  EXPECT_TRUE(Shown("FreezeButton"));

  Click(_window, "WeldTab");
  EXPECT_FALSE(_mover->IsActive());
}

TEST_F(SandboxToolPanelsTest, ShowingTheMoveTabWhileTheToolHoldsLightsTheRotateButtons) {
  Box({20, 0.5f, 10}, {});
  // The tool is switched on and takes the box before the tab has been shown. No hold event follows
  // the opening, so the panel has to read the tool's present state when it is shown.
  _mover->Activate();
  AimAt({20, 0.5f, 10});
  ASSERT_TRUE(_mover->Hold());
  Click(_window, "MoveTab");
  // Showing switched the tool on again, which keeps what it holds.
  ASSERT_NE(_mover->HoldingObject(), nullptr);
  for (const char* rotate : {"RotateXButton", "RotateYButton", "RotateZButton"}) EXPECT_TRUE(Lit(rotate)) << rotate;
}

TEST_F(SandboxToolPanelsTest, EveryRotationPadTakesOnlyTheSidewaysDragAndNoneAfterTheTabIsHidden) {
  Click(_window, "MoveTab");
  struct Case {
    const char* button;
    // A pointer to the member lets one loop check all three axes, pairing each button with the
    // single input it may change.
    float MoveTool::*input;
  };
  for (const Case& c : {Case{"RotateXButton", &MoveTool::X}, Case{"RotateYButton", &MoveTool::Y}, Case{"RotateZButton", &MoveTool::Z}}) {
    engine::OnScreenTouchpad* pad = Pad(c.button);
    ASSERT_NE(pad, nullptr) << c.button;
    // The purely vertical drag comes first, while the input is still 0, so a leak from the other
    // axis would show. The second drag of (2, 5) must then arrive as exactly 2: the sideways part,
    // unscaled.
    pad->TouchDeltaChanged.Invoke(engine::Vector2(0, 3));
    EXPECT_EQ(_mover->*c.input, 0) << c.button << ": a vertical drag turns nothing";
    pad->TouchDeltaChanged.Invoke(engine::Vector2(2, 5));
    EXPECT_EQ(_mover->*c.input, 2) << c.button;
  }
  engine::OnScreenTouchpad* pad = Pad("RotateYButton");
  // The loop left a sideways drag in this input. Clearing it makes the final 0 mean that the drag
  // of 4 was not heard, since a pad still bound would have written it here.
  _mover->Y = 0;
  Click(_window, "SpawnTab");
  pad->TouchDeltaChanged.Invoke(engine::Vector2(4, 0));
  EXPECT_EQ(_mover->Y, 0);
}

TEST_F(SandboxToolPanelsTest, TheExploderTabSwitchesTheExploderOnceAndHidingItClosesTheParameters) {
  auto* panel = Find(_window, "ExploderPanel")->GetComponent<UISandboxExploderPanel>();
  Click(_window, "ExplodeTab");
  EXPECT_TRUE(_exploder->IsActive());
  EXPECT_TRUE(_exploder->Exploder()->gameObject().activeSelf());
  int explosions = 0;
  // Listens on the exploder entity itself, so the count shows what the press really caused and not
  // just that the button reacted.
  _exploder->Exploder()->GetInteractive<IExplodeable>()->Exploded.Subscribe([&](const ExplosionData&) { ++explosions; });
  panel->Show();  // already shown: the explode button stays bound once
  Click(_window, "ExplodeButton");
  // Had the second Show bound the button again, one press would have counted 2.
  EXPECT_EQ(explosions, 1);
  Click(_window, "ParametersButton");
  EXPECT_TRUE(Shown("ParametersPanel"));
  Click(_window, "HideParametersButton");
  EXPECT_FALSE(Shown("ParametersPanel"));
  Click(_window, "ParametersButton");
  // The parameters are opened again and left open, so that it is hiding the tab, not the close
  // button, that has to shut them.
  Click(_window, "SpawnTab");
  EXPECT_FALSE(_exploder->IsActive());
  // Asks for the panel's own switch because Shown would be false anyway under a hidden tab. Left
  // on, the parameters would appear by themselves when the tab came back.
  EXPECT_FALSE(Find(_window, "ParametersPanel")->activeSelf());
}

TEST_F(SandboxToolPanelsTest, TheCaughtEntitysActionsGetOneButtonEachInOrderAndRunWhenPressed) {
  InteractableObject* box = Box({20, 0.5f, 10}, {"open left door", "open right door", "horn"});
  Click(_window, "MoveTab");
  EXPECT_FALSE(Lit("OpenActionsButton"));
  Click(_window, "OpenActionsButton");  // nothing bound: nothing opens
  EXPECT_FALSE(Shown("ActionsRoot"));
  AimAt({20, 0.5f, 10});
  EXPECT_TRUE(Lit("OpenActionsButton"));
  Click(_window, "OpenActionsButton");
  auto* actions = Find(_window, "EntityActions")->GetComponent<UIEntityActions>();
  // The buttons are made by a task that finishes over later steps, so counting them before waiting
  // could find too few.
  ASSERT_TRUE(Await(actions->ButtonsCreated()));
  ASSERT_EQ(actions->Buttons().size(), 3u) << "every action, whatever its state";
  std::vector<std::string> labels;
  for (const auto& button : actions->Buttons())
    labels.push_back(button->gameObject().GetComponentInChildren<engine::Text>()->text());
  // The labels are the action names in capitals, in the order of the entity's own list.
  EXPECT_EQ(labels, (std::vector<std::string>{"OPEN LEFT DOOR", "OPEN RIGHT DOOR", "HORN"}));
  EXPECT_TRUE(Shown("CloseActionsButton"));
  EXPECT_FALSE(Shown("OpenActionsButton"));
  UIButton* second = actions->Buttons()[1]->button();
  // Raises the press directly on the row's button. The second button has to run the action at
  // index 1, which ties the order of the buttons to the order of the actions.
  second->ButtonClicked.Raise(second);
  EXPECT_EQ(static_cast<CountedAction*>(box->InteractiveActions()[1].Get())->runs, 1);

  // Closed while the entity is still caught: offered again.
  Click(_window, "CloseActionsButton");
  // Closing removes the buttons but keeps the entity bound, which is why the open button lights
  // again without a new catch.
  EXPECT_TRUE(actions->Buttons().empty());
  EXPECT_TRUE(Lit("OpenActionsButton"));
  EXPECT_EQ(actions->BindedInteractable(), box);

  // Open, then the aim loses the entity: the row closes and its buttons go.
  Click(_window, "OpenActionsButton");
  ASSERT_TRUE(Await(actions->ButtonsCreated()));
  ASSERT_EQ(actions->Buttons().size(), 3u);
  // No box stands there, so the aim catches nothing. This time the binding goes as well, and the
  // open button stays dark.
  AimAt({-40, 0.5f, 10});
  EXPECT_FALSE(Shown("ActionsRoot"));
  EXPECT_TRUE(actions->Buttons().empty());
  EXPECT_EQ(actions->BindedInteractable(), nullptr);
  EXPECT_FALSE(Lit("OpenActionsButton"));
}

TEST_F(SandboxToolPanelsTest, CatchingAnotherEntityWhileTheRowIsOpenRebuildsItForThatEntity) {
  Box({20, 0.5f, 10}, {"open left door", "open right door", "horn"});
  InteractableObject* other = Box({-20, 0.5f, 10}, {"siren"});
  Click(_window, "MoveTab");
  AimAt({20, 0.5f, 10});
  Click(_window, "OpenActionsButton");
  auto* actions = Find(_window, "EntityActions")->GetComponent<UIEntityActions>();
  ASSERT_TRUE(Await(actions->ButtonsCreated()));
  ASSERT_EQ(actions->Buttons().size(), 3u);
  // The aim jumps straight from one box to the other with the row still open, so no press on close
  // or open helps the rebuild.
  AimAt({-20, 0.5f, 10});
  EXPECT_EQ(actions->BindedInteractable(), other);
  // Changing the entity started a new round of creation, so it has to be awaited again. One button
  // and not four shows that the first entity's buttons were removed.
  ASSERT_TRUE(Await(actions->ButtonsCreated()));
  ASSERT_EQ(actions->Buttons().size(), 1u);
  EXPECT_EQ(actions->Buttons()[0]->gameObject().GetComponentInChildren<engine::Text>()->text(), "SIREN");
  UIButton* siren = actions->Buttons()[0]->button();
  siren->ButtonClicked.Raise(siren);
  EXPECT_EQ(static_cast<CountedAction*>(other->InteractiveActions()[0].Get())->runs, 1);
}

TEST_F(SandboxToolPanelsTest, AnEntityWithoutActionsNeverLightsTheActionsButton) {
  Box({20, 0.5f, 10}, {});
  Click(_window, "MoveTab");
  AimAt({20, 0.5f, 10});
  // Proves that the aim did catch the box, so the dark button below is due to the missing actions
  // and not to a missed aim.
  EXPECT_NE(_mover->LastCatchedInteractive(), nullptr);
  EXPECT_FALSE(Lit("OpenActionsButton"));
}

TEST_F(SandboxToolPanelsTest, DestroyingTheEntityWhileItsActionsAreShownClosesTheRow) {
  InteractableObject* box = Box({20, 0.5f, 10}, {"horn"});
  Click(_window, "MoveTab");
  AimAt({20, 0.5f, 10});
  Click(_window, "OpenActionsButton");
  auto* actions = Find(_window, "EntityActions")->GetComponent<UIEntityActions>();
  ASSERT_TRUE(Await(actions->ButtonsCreated()));
  // The row has to react to the destruction itself: both checks come before another step, so the
  // aim has had no chance to report the loss.
  box->Destroy();
  EXPECT_TRUE(actions->Buttons().empty());
  EXPECT_FALSE(Shown("ActionsRoot"));
  // Runs on for a few steps so that a late use of the destroyed entity by the window or the tool
  // would show up here.
  Step(3);
}

// The HUD's tools panel over a template of its own: two tabs, two panels.
TEST(SandboxToolsPanelTest, ShowingSelectsTheFirstTabAndATabPressSwapsTheSelection) {
  // This test uses no fixture. Instantiate is not told which engine to use, so this one has to
  // exist before the template is put into the scene.
  engine::Engine engine;
  // Each inner list of "_toolsPanels" pairs a tab with its panel: 11 with 21 and 12 with 22. Both
  // panels start inactive, so whatever shows later was opened by the tools panel.
  auto source = test::TemplateFromText(R"({"name": "Tools", "components": [
    {"$type": "bonebox.UISandboxToolsPanel", "_toolsPanels": [[{"$ref": 11}, {"$ref": 21}], [{"$ref": 12}, {"$ref": 22}]]}],
    "children": [
      {"name": "TabA", "components": [{"$type": "engine.Button", "$id": 1}, {"$type": "bonebox.UIHighlightedButton", "$id": 11, "_button": {"$ref": 1}}]},
      {"name": "TabB", "components": [{"$type": "engine.Button", "$id": 2}, {"$type": "bonebox.UIHighlightedButton", "$id": 12, "_button": {"$ref": 2}}]},
      {"name": "PanelA", "active": false, "components": [{"$type": "bonebox.UIPanel", "$id": 21}]},
      {"name": "PanelB", "active": false, "components": [{"$type": "bonebox.UIPanel", "$id": 22}]}]})");
  ASSERT_NE(source, nullptr);
  engine::GameObject* root = engine::Instantiate(*source);
  auto* tools = root->GetComponent<UISandboxToolsPanel>();
  // Children are found by their position in the template, the two tabs first and then the two
  // panels, so reordering the text above breaks these lookups.
  auto child = [&](int i) { return &root->transform().children()[i]->gameObject(); };
  auto* tabA = child(0)->GetComponent<UIHighlightedButton>();
  auto* tabB = child(1)->GetComponent<UIHighlightedButton>();
  auto* panelA = child(2)->GetComponent<UIPanel>();
  auto* panelB = child(3)->GetComponent<UIPanel>();
  tools->Show();
  EXPECT_TRUE(tabA->IsHighlighted());
  EXPECT_TRUE(panelA->IsShowed());
  EXPECT_FALSE(panelB->IsShowed());
  // One press has to do four things: darken the old tab, hide its panel, light the new tab and
  // show the new panel.
  tabB->ButtonClicked.Raise(tabB);
  EXPECT_FALSE(tabA->IsHighlighted());
  EXPECT_FALSE(panelA->IsShowed());
  EXPECT_TRUE(tabB->IsHighlighted());
  EXPECT_TRUE(panelB->IsShowed());
  EXPECT_EQ(tools->CurrentPanel(), panelB);
  tools->Hide();
  EXPECT_TRUE(panelB->IsShowed()) << "hiding leaves the selection alone";
  // The press goes to the tab that is not selected, so a listener left behind by Hide would change
  // the current panel back to the first one.
  tabA->ButtonClicked.Raise(tabA);
  EXPECT_EQ(tools->CurrentPanel(), panelB) << "a hidden panel hears no tab";
}

}  // namespace
}  // namespace bonebox::sandboxtests
