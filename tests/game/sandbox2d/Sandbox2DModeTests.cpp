// The flat sandbox as the player meets it: offered as a sandbox location, started on the
// sandbox camera in drag mode, panned under the finger and zoomed within its limits.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/hud/PinchScrollDetection.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox2d/Sandbox2DPlayer.h"
#include "tests/game/sandbox2d/Sandbox2DFixture.h"

namespace bonebox::sandbox2dtests {
namespace {

using Sandbox2DModeTest = Sandbox2DFixture;

TEST_F(Sandbox2DModeTest, TheFlatSandboxIsASandboxLocationOfTheMenuAndStartsInDragModeOnTheSandboxCamera) {
  // Read from the catalogue before the scene is entered, since the menu has to know the location
  // without loading it.
  const LocationEntity* location = Catalogue().GetLocationData(kFlatSandboxID);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->Type(), LocationType::Sandbox);
  ASSERT_TRUE(EnterFlatSandbox());
  EXPECT_TRUE(_controller->DragTool()->IsActive());
  EXPECT_FALSE(_controller->SpawnerTool()->IsActive());
  EXPECT_EQ(_player->BindedInteractable(), _controller->SandboxCamera());
  // The scene registers its player under the general interface, so the cast shows that the 2D
  // implementation was the one bound.
  EXPECT_NE(dynamic_cast<Sandbox2DPlayer*>(_player), nullptr);
  EXPECT_EQ(SceneContainer().TryResolve<Sandbox>(), nullptr) << "the flat sandbox has no 3D sandbox";
  // Entering must also have taken the loading window down; left open it would cover the scene.
  EXPECT_EQ(OpenWindow("UILoadingWindow"), nullptr);
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_TRUE(engine::Camera::main()->orthographic);
}

TEST_F(Sandbox2DModeTest, TheMainMenuOffersTheFlatSandboxAmongItsLocations) {
  // Stays in the menu instead of calling EnterFlatSandbox, because that helper loads the location
  // by ID and would pass even if the menu did not offer it.
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu" && OpenWindow("UIMainMenuWindow"); }));
  engine::GameObject* play = testing::FindChild(OpenWindow("UIMainMenuWindow")->gameObject(), "PlayButton");
  ASSERT_NE(play, nullptr);
  play->GetComponent<engine::Button>()->onClick.Invoke();
  // Looks the window up anew on each step, as it opens some frames after the click and its texts
  // may be filled later still. The location is recognised by the label the player reads, so a
  // changed label fails here.
  auto offered = [&] {
    UIWindow* selection = OpenWindow("UISandboxSelectionWindow");
    if (!selection) return false;
    for (engine::Text* text : selection->gameObject().GetComponentsInChildren<engine::Text>())
      if (text->text() == "FLAT SANDBOX") return true;
    return false;
  };
  EXPECT_TRUE(StepUntil(offered, 300));
}

TEST_F(Sandbox2DModeTest, ClearingTheLocationSparesTheSandboxCameraAndItsBinding) {
  ASSERT_TRUE(EnterFlatSandbox());
  // Created through the factory, so clearing is tested without depending on the spawner tool.
  auto created = SceneContainer().TryResolve<EntitiesFactory>()->CreateProp(kBarrelID, {8, 2, kSandbox2DPlaneZ},
                                                                           engine::Quaternion(1, 0, 0, 0), nullptr);
  ASSERT_TRUE(StepUntil([&] { return created.IsCompleted(); }));
  // Taken before clearing, because the raw pointer could not tell afterwards whether the barrel is
  // gone.
  engine::Handle<InteractableObject> barrel(created.Result());
  Locations().ClearLocation();
  Frames(2);
  EXPECT_FALSE(barrel.Get());
  // The camera is itself an interactable, as the binding shows, so clearing has to tell it apart
  // from the placed props.
  ASSERT_NE(_controller->SandboxCamera(), nullptr);
  EXPECT_EQ(_player->BindedInteractable(), _controller->SandboxCamera());
}

TEST_F(Sandbox2DModeTest, OnlyTheDragModeLeavesTheDragToolOnAndAnUnknownModeChangesNothing) {
  ASSERT_TRUE(EnterFlatSandbox());
  _controller->ChangeMode(SandboxControllerState::Connect);
  EXPECT_FALSE(_controller->DragTool()->IsActive());
  // 7 names no mode. Coming from Connect the drag tool is off, so an unknown value that fell back
  // to Drag would switch it on and be noticed.
  _controller->ChangeMode(static_cast<SandboxControllerState>(7));
  EXPECT_FALSE(_controller->DragTool()->IsActive());
  _controller->ChangeMode(SandboxControllerState::Drag);
  EXPECT_TRUE(_controller->DragTool()->IsActive());
}

TEST_F(Sandbox2DModeTest, APanMovesTheRigAgainstTheFingerScaledByTheZoom) {
  ASSERT_TRUE(EnterFlatSandbox());
  engine::Transform* rig = _controller->MoveTransform();
  engine::Camera* camera = engine::Camera::main();
  // Applies the same finger movement of 10 to the right at a given zoom and returns how far the
  // rig went. Differences are compared, so the second call may start where the first ended.
  auto panBy = [&](float size) {
    camera->orthographicSize = size;
    const engine::Vector3 before = rig->position();
    _controller->Pan({10, 0});
    return rig->position() - before;
  };
  const engine::Vector3 near = panBy(1);
  const engine::Vector3 far = panBy(15);
  EXPECT_LT(near.x, 0) << "the view moves against the finger";
  // The shift is proportional to the orthographic size: a pan that moves the rig by -d at size 1
  // moves it by -15d at size 15, which keeps the scene under the finger at both zooms.
  EXPECT_NEAR(far.x, near.x * 15, 1e-4f);
  EXPECT_NEAR(near.y, 0, 1e-6f);
}

// Follows the hold-back through one press, so the order of the frames matters: pointer moved,
// button down, one frame held, spawner armed, spawner disarmed.
TEST_F(Sandbox2DModeTest, NoPanWhileTheSpawnerIsArmedOrTheFingerIsUp) {
  ASSERT_TRUE(EnterFlatSandbox());
  Pointer(4, 4);
  EXPECT_TRUE(_controller->PanHeldBack()) << "a mouse that only moves does not pan";
  Pointer(4, 4, 1);
  EXPECT_TRUE(_controller->PanHeldBack()) << "the way to where the button went down is no drag";
  // A frame with the button held and no new movement; from here on a movement counts as a drag.
  Frames(1);
  EXPECT_FALSE(_controller->PanHeldBack());
  _controller->SetSpawnObject(Record(kBarrelID));
  EXPECT_TRUE(_controller->PanHeldBack());
  _controller->SpawnerTool()->Deactivate();
  EXPECT_FALSE(_controller->PanHeldBack()) << "panning resumes once the condition ends";
  Pointer(4, 4, -1);
}

TEST_F(Sandbox2DModeTest, TheZoomNeverLeavesOneToFifteenAndThePinchStartsFromTheFingersDistance) {
  ASSERT_TRUE(EnterFlatSandbox());
  auto* zoom = _hud->GetComponent<PinchScrollDetection>();
  ASSERT_NE(zoom, nullptr);
  engine::Camera* camera = engine::Camera::main();
  // Near the upper limit, so one scroll notch is enough to cross it: 14 + 1.2 = 15.2, held at 15.
  camera->orthographicSize = 14;
  engine::InputSystem::Of(_engine).QueueMouseScroll({0, 1});  // 120 × 0.01 would pass 15
  Frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
  // Negative steps zoom in. From 15 this one would go far below the lower limit, so it stops at 1.
  zoom->CameraZoom(-100);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 1);
  camera->orthographicSize = 5;
  // There is no earlier distance to compare with, so this step only stores 100.
  zoom->PinchStep({0, 0}, {100, 0});
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5) << "the first pinch step changes nothing";
  // The distance grows from 100 to 200, and at 0.01 per unit the size falls by 1, from 5 to 4.
  zoom->PinchStep({0, 0}, {200, 0});
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4) << "spreading the fingers zooms in";
}

}  // namespace
}  // namespace bonebox::sandbox2dtests
