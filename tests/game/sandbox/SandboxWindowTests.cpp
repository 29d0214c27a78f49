// Entering and leaving the sandbox mode through the windows, the sandbox window's tabs, the weld
// tab, and the main camera following the sandbox camera.
#include <gtest/gtest.h>

#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/ui/OnScreenControls.h"
#include "game/sandbox/connections/EntitiesWelder.h"
#include "game/sandbox/mode/SandboxCameraView.h"
#include "game/sandbox/tools/DestroyerTool.h"
#include "game/sandbox/tools/ExploderTool.h"
#include "game/sandbox/tools/MoveTool.h"
#include "game/sandbox/tools/SpawnerTool.h"
#include "game/core/installers/PlayerInstaller.h"
#include "game/sandbox/ui/UISandboxMainButtonsWindow.h"
#include "game/sandbox/ui/UISandboxWeldPanel.h"
#include "tests/game/sandbox/SandboxWindowsFixture.h"

namespace bonebox::sandboxtests {
namespace {

using SandboxWindowTest = SandboxWindowsFixture;

// OpenWindows returns the names sorted, so this list must be in alphabetical order as well:
// "UIPlayerWindow" comes before "UISandboxMainButtonsWindow".
const std::vector<std::string> kCharacterMode{"UIPlayerWindow", "UISandboxMainButtonsWindow"};
const std::vector<std::string> kSandboxMode{"UISandboxWindow"};

TEST_F(SandboxWindowTest, TheSandboxButtonSwapsTheWindowsAndTheCloseButtonSwapsThemBack) {
  Open<UISandboxMainButtonsWindow>();
  // This opening is not awaited. The three steps after it give both windows time to be open, and
  // the assertion below stops the test if they are not.
  _ui.OpenWindowOfType(LocationWindowNamed("UIPlayerWindow"), {});
  Step(3);
  ASSERT_EQ(OpenWindows(), kCharacterMode);

  Click(Window<UISandboxMainButtonsWindow>(), "SandboxModeButton");
  Step(3);
  EXPECT_EQ(OpenWindows(), kSandboxMode);
  // A tool other than the catalogue tab's is switched on here, so that the loop at the end has
  // something that closing must have switched off.
  Click(Window<UISandboxWindow>(), "MoveTab");
  ASSERT_TRUE(_sandbox->GetSandboxToolByType<MoveTool>()->IsActive());
  EXPECT_TRUE(_sandbox->InSandboxMode());
  EXPECT_EQ(_sandbox->LastPlayerInteractable(), _character);

  Click(Window<UISandboxWindow>(), "CloseButton");
  Step(3);
  EXPECT_EQ(OpenWindows(), kCharacterMode);
  EXPECT_FALSE(_sandbox->InSandboxMode());
  EXPECT_EQ(_player->BindedInteractable(), _character);
  // Closing must leave no tool running, whichever tab was last in use. Here that was the move
  // tool, and the others are checked so that closing does not start one of them.
  for (SandboxTool* tool : std::vector<SandboxTool*>{_sandbox->GetSandboxToolByType<SpawnerTool>(),
                                                    _sandbox->GetSandboxToolByType<DestroyerTool>(),
                                                    _sandbox->GetSandboxToolByType<EntitiesWelder>(),
                                                    _sandbox->GetSandboxToolByType<MoveTool>(),
                                                    _sandbox->GetSandboxToolByType<ExploderTool>()})
    EXPECT_FALSE(tool->IsActive());
}

TEST_F(SandboxWindowTest, WithNothingToLeaveTheSandboxButtonChangesNoWindow) {
  // Without a bound interactable the player has nothing to hand over to the sandbox, so the press
  // must change neither the windows nor the mode.
  _player->BindInteractable(nullptr);
  Open<UISandboxMainButtonsWindow>();
  Click(Window<UISandboxMainButtonsWindow>(), "SandboxModeButton");
  Step(3);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UISandboxMainButtonsWindow"});
  EXPECT_FALSE(_sandbox->InSandboxMode());
}

TEST_F(SandboxWindowTest, EveryOpeningStartsAtTheCatalogueTabAndPressingATabShowsItsPanelAgain) {
  UISandboxWindow* window = OpenSandbox();
  ASSERT_NE(window, nullptr);
  auto* spawnTab = Find(window, "SpawnTab")->GetComponent<UIHighlightedButton>();
  auto* weldTab = Find(window, "WeldTab")->GetComponent<UIHighlightedButton>();
  auto* welder = _sandbox->GetSandboxToolByType<EntitiesWelder>();
  auto* spawner = _sandbox->GetSandboxToolByType<SpawnerTool>();
  EXPECT_EQ(window->CurentActivatedToolPanelButton(), spawnTab);
  EXPECT_TRUE(spawnTab->IsHighlighted());
  EXPECT_FALSE(weldTab->IsHighlighted());
  EXPECT_TRUE(spawner->IsActive());

  Click(window, "WeldTab");
  EXPECT_TRUE(welder->IsActive());
  EXPECT_FALSE(spawner->IsActive());
  EXPECT_TRUE(weldTab->IsHighlighted());
  EXPECT_FALSE(spawnTab->IsHighlighted());
  EXPECT_FALSE(Find(window, "SpawnPanel")->activeSelf());

  // The selected tab again: its panel is hidden and shown, its tool off and on again.
  int hides = 0;
  auto* panel = Find(window, "WeldPanel")->GetComponent<UISandboxWeldPanel>();
  // The subscription is made while the weld panel is already showing, so the count covers only
  // what the second press does: exactly one hide, followed by a show that leaves the panel
  // visible.
  panel->Hided.Subscribe([&](UIPanel*) { ++hides; });
  Click(window, "WeldTab");
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(panel->IsShowed());
  EXPECT_TRUE(welder->IsActive());

  // Leaving and coming back starts at the catalogue tab.
  Click(window, "CloseButton");
  Step(3);
  // The window and its tab button are looked up afresh, so the check does not depend on whether
  // reopening reuses the earlier window. The welder belongs to the sandbox rather than to the
  // window, and its pointer is kept.
  window = OpenSandbox();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Find(window, "SpawnTab")->GetComponent<UIHighlightedButton>()->IsHighlighted());
  EXPECT_TRUE(_sandbox->GetSandboxToolByType<SpawnerTool>()->IsActive());
  EXPECT_FALSE(welder->IsActive());
}

TEST_F(SandboxWindowTest, TheWeldTabShowsThePinOfTheChosenKindAndLightsItsButtonsFromTheWelder) {
  UISandboxWindow* window = OpenSandbox();
  ASSERT_NE(window, nullptr);
  auto* welder = _sandbox->GetSandboxToolByType<EntitiesWelder>();
  // The mode is set before the tab is pressed, so the panel has to read the welder's current mode
  // when it is shown. Reacting only to later mode changes would leave the rope button unlit.
  welder->SetMode(WeldMode::Rope);
  Click(window, "WeldTab");
  // This checks the whole parent chain, so a button that is active itself but sits under a hidden
  // object counts as not shown.
  auto shown = [&](const char* name) { return Find(window, name)->activeInHierarchy(); };
  auto lit = [&](const char* name) { return Find(window, name)->GetComponent<UIHighlightedButton>()->IsHighlighted(); };
  EXPECT_TRUE(shown("RopeButton"));
  EXPECT_FALSE(shown("BeamButton"));
  EXPECT_TRUE(lit("RopeToolButton"));
  EXPECT_FALSE(lit("BeamToolButton"));

  Click(window, "BeamToolButton");
  EXPECT_EQ(welder->CurrentWeldMode(), WeldMode::Beam);
  EXPECT_TRUE(shown("BeamButton"));
  EXPECT_FALSE(shown("RopeButton"));
  // The welder's events are raised by hand, so the scene needs no weldable thing or connection in
  // front of the camera. Only the buttons' reaction to the events is tested here.
  welder->HasWeldTargetChanged.Raise(true);
  EXPECT_TRUE(lit("BeamButton"));
  welder->HasDeleteConnectionChanged.Raise(true);
  EXPECT_TRUE(lit("CutButton"));
  welder->HasDeleteConnectionChanged.Raise(false);
  EXPECT_FALSE(lit("CutButton"));
}

TEST_F(SandboxWindowTest, TheMainCameraRidesTheSandboxCameraOnlyInTheSandboxMode) {
  engine::Transform* camera = &_mainCamera->transform();
  // Taken before the mode changes, because the camera must return to exactly this offset under its
  // holder at the end.
  const engine::Vector3 localPosition = camera->localPosition();
  _sandbox->ActivateSandboxMode();
  Step(2);
  engine::Transform* sandboxCamera = _sandbox->SandboxCamera()->Root();
  EXPECT_EQ(camera->parent(), sandboxCamera);
  // The main camera has to follow a later move as well, not only be placed once on entry. After
  // one frame its world position must equal the sandbox camera's, which means it sits there
  // without an offset.
  sandboxCamera->SetPosition(engine::Vector3(4, 5, 6));
  Step();
  EXPECT_LT(glm::distance(camera->position(), engine::Vector3(4, 5, 6)), 1e-4f);

  _sandbox->ActivateCharacterMode();
  Step(2);
  EXPECT_EQ(camera->parent(), &_cameraHolder->transform());
  EXPECT_LT(glm::distance(camera->localPosition(), localPosition), 1e-4f);
}

TEST_F(SandboxWindowTest, TurningYawsAboutTheUpAxisAndKeepsThePitchOffTheVertical) {
  auto* view = _sandbox->gameObject().GetComponent<SandboxCameraView>();
  ASSERT_NE(view, nullptr);
  engine::Transform* root = _sandbox->SandboxCamera()->Root();
  // Starting from no rotation makes the expected direction simple: after a yaw of 45 degrees the
  // forward x is sin 45 = 0.7071, the square root of 0.5, and y stays 0.
  root->SetRotation(engine::Quaternion(1, 0, 0, 0));
  // Dividing by the turn rate makes the input worth 45 degrees whatever the rate is, so changing
  // kTurnRate does not break the test.
  view->Turn(engine::Vector2(45.0f / SandboxCameraView::kTurnRate, 0));
  EXPECT_NEAR(root->forward().x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(root->forward().y, 0.0f, 1e-3f);
  view->Turn(engine::Vector2(0, 1000));  // far past straight up
  // The forward vector has length one, so its y is the sine of the pitch whatever the yaw is. The
  // huge input must stop at the limit instead of tipping over the vertical.
  const float pitch = glm::degrees(std::asin(root->forward().y));
  EXPECT_NEAR(pitch, SandboxCameraView::kPitchLimit, 0.1f);
}

TEST_F(SandboxWindowTest, ARestartAfterASandboxVisitNeverHandsThePlayerToTheSandboxCamera) {
  engine::GameObject* spawnPoint = _engine.CreateGameObject("SpawnPoint");
  spawnPoint->SetTag("SpawnPoint");
  spawnPoint->transform().SetPosition(engine::Vector3(3, 0.5f, 3));
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateCharacterMode();  // the sandbox camera is now what the player controlled before
  UISandboxMainButtonsWindow* window = Open<UISandboxMainButtonsWindow>();
  std::vector<IInteractable*> bound;
  // Subscribed after both mode switches, so the list holds only the bindings made by the restart
  // and not the earlier, legitimate one to the sandbox camera.
  _player->BindedInteractableChanged.Subscribe([&](IInteractable* entity) { bound.push_back(entity); });
  Click(window, "RestartButton");
  ASSERT_TRUE(Await(window->RestartFinished()));
  Step();
  // The whole list is searched, not just its end: even a short hand-over to the sandbox camera in
  // the middle of the restart must fail the test.
  EXPECT_EQ(std::count(bound.begin(), bound.end(), static_cast<IInteractable*>(_sandbox->SandboxCamera())), 0);
  // Must hold before back() is used below, as calling back() on an empty vector is undefined.
  ASSERT_FALSE(bound.empty());
  EXPECT_EQ(_player->BindedInteractable(), bound.back());
  EXPECT_NE(bound.back(), nullptr);
  EXPECT_FALSE(_sandbox->InSandboxMode());
}

TEST_F(SandboxWindowTest, DraggingOverTheFreeScreenTurnsTheSandboxCamera) {
  UISandboxWindow* window = OpenSandbox();
  ASSERT_NE(window, nullptr);
  engine::Transform* root = _sandbox->SandboxCamera()->Root();
  root->SetRotation(engine::Quaternion(1, 0, 0, 0));
  auto* pad = Find(window, "LookPad")->GetComponent<engine::OnScreenTouchpad>();
  ASSERT_NE(pad, nullptr);
  // The pad's event is invoked directly in place of a real touch. Only the direction of the turn
  // is checked, with a loose bound on x, so the turn rate can be tuned freely.
  pad->TouchDeltaChanged.Invoke(engine::Vector2(5, 0));
  EXPECT_GT(root->forward().x, 0.1f);  // a drag to the right looks to the right
  EXPECT_NEAR(root->forward().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace bonebox::sandboxtests
