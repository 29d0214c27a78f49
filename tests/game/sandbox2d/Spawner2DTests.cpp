// The 2D spawner on the shipped catalogue: the preview under the finger on the plane, one
// placement per pick, the refusals, and what holds a placed prop on the plane.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/math/Euler.h"
#include "engine/render/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox2d/Sandbox2DRigidbodyFixer.h"
#include "tests/game/sandbox2d/Sandbox2DFixture.h"

namespace bonebox::sandbox2dtests {
namespace {

class Spawner2DTest : public Sandbox2DFixture {
 protected:
  Spawner2DTool* Spawner() const { return _controller->SpawnerTool(); }
  bool Arm(const std::string& id) {
    _controller->SetSpawnObject(Record(id));
    return StepUntil([&] { return Spawner()->EntityView() != nullptr; }, 120);
  }
  size_t Entities() const { return testing::LiveEntities(_engine).size(); }
  InteractableObject* Newest(size_t before) const {
    auto live = testing::LiveEntities(_engine);
    return live.size() > before ? live.back() : nullptr;
  }
};

TEST_F(Spawner2DTest, APickedPropIsPlacedOnceOnThePlaneWhereTheFingerLiftsAndHeldThere) {
  ASSERT_TRUE(EnterFlatSandbox());
  ASSERT_TRUE(Arm(kBarrelID));
  Pointer(8, 3);
  const engine::Vector3 preview = Spawner()->EntityView()->transform().position();
  EXPECT_FLOAT_EQ(preview.z, kSandbox2DPlaneZ);
  EXPECT_NEAR(preview.x, 8, 1.0f) << "the preview follows the finger";
  EXPECT_EQ(Spawner()->PlacingHit().collider, nullptr) << "nothing lies under the finger in the air";
  EXPECT_GT(Spawner()->PlacingHit().point.z, 50.0f) << "a miss marks the far end of the ray, not the world origin";
  const size_t before = Entities();
  Pointer(8, 3, 1);
  Pointer(8, 3, -1);
  ASSERT_TRUE(StepUntil([&] { return Entities() == before + 1; }, 120));
  EXPECT_FALSE(Spawner()->IsActive()) << "one pick, one placement";
  InteractableObject* barrel = nullptr;
  for (InteractableObject* entity : testing::LiveEntities(_engine))
    if (entity->gameObject().GetComponent<Sandbox2DRigidbodyFixer>()) barrel = entity;
  ASSERT_NE(barrel, nullptr) << "a prop with a body gets the fixer";
  EXPECT_NEAR(barrel->Root()->position().z, kSandbox2DPlaneZ, 0.002f);
  barrel->Rigidbody()->SetVelocity({0, 0, 3});
  Frames(30);
  EXPECT_FLOAT_EQ(barrel->Rigidbody()->position().z, kSandbox2DPlaneZ) << "pushed out of the plane, put back";
  Pointer(8, 3, 1);
  Pointer(8, 3, -1);
  Frames(10);
  EXPECT_EQ(Entities(), before + 1) << "a release after the placement spawns nothing more";
}

// Regression: a release before the preview was built read a preview that was not there.
TEST_F(Spawner2DTest, AReleaseBeforeThePreviewExistsIsIgnoredAndThePickStaysArmed) {
  ASSERT_TRUE(EnterFlatSandbox());
  _controller->SetSpawnObject(Record(kBarrelID));
  ASSERT_EQ(Spawner()->EntityView(), nullptr) << "the template is still loading";
  const size_t before = Entities();
  const engine::Task<InteractableObject*> spawn = Spawner()->TrySpawn();
  ASSERT_TRUE(spawn.IsCompleted());
  EXPECT_EQ(spawn.Result(), nullptr);
  EXPECT_TRUE(Spawner()->IsActive());
  EXPECT_EQ(Spawner()->SpawningResource(), Record(kBarrelID));
  ASSERT_TRUE(StepUntil([&] { return Spawner()->EntityView() != nullptr; }, 120)) << "the preview still comes";
  EXPECT_EQ(Entities(), before);
}

TEST_F(Spawner2DTest, ALockedRecordShowsTheLockedMaterialAndAReleaseDisarmsWithoutSpawning) {
  ASSERT_TRUE(EnterFlatSandbox());
  ResourceEntity* locked = nullptr;
  for (ResourceEntity* record : Catalogue().GetAllEntitiesData())
    if (record->Status() == EntityStatus::Locked && record->Type() == EntityType::Prop) locked = record;
  ASSERT_NE(locked, nullptr);
  ASSERT_TRUE(Arm(locked->ID()));
  auto* material = _store.Load<engine::Material>("Sandbox/Materials/Locked");
  auto renderers = Spawner()->EntityView()->GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_FALSE(renderers.empty());
  for (auto* renderer : renderers) EXPECT_EQ(renderer->sharedMaterials().front(), material);
  const size_t before = Entities();
  Pointer(8, 3, 1);
  Pointer(8, 3, -1);
  Frames(10);
  EXPECT_EQ(Entities(), before);
  EXPECT_FALSE(Spawner()->IsActive());
  EXPECT_EQ(Spawner()->EntityView(), nullptr);
}

TEST_F(Spawner2DTest, ALiftOverTheHudOfAPressBegunOnTheSceneSpawnsNothingAndDisarms) {
  ASSERT_TRUE(EnterFlatSandbox());
  ASSERT_TRUE(Arm(kBarrelID));
  engine::GameObject* button = testing::FindChild(_hud->gameObject(), "SettingsButton");
  ASSERT_NE(button, nullptr);
  const engine::Vector2 over = button->GetComponent<engine::RectTransform>()->screenRect().center();
  Pointer(8, 3, 1);
  engine::InputSystem& input = engine::InputSystem::Of(_engine);
  input.QueueMousePosition(over);
  Frames(1);
  const size_t before = Entities();
  input.QueueMouseButton(0, false);
  Frames(10);
  EXPECT_EQ(Entities(), before);
  EXPECT_FALSE(Spawner()->IsActive());
}

// Regression: the lift of the tap that picked a record (its template already loaded) landed on
// the catalogue button and disarmed the pick at once.
TEST_F(Spawner2DTest, TheLiftOfAPressBegunOnTheUiKeepsThePickArmed) {
  ASSERT_TRUE(EnterFlatSandbox());
  ASSERT_TRUE(Arm(kBarrelID));
  Spawner()->Deactivate();
  engine::GameObject* button = testing::FindChild(_hud->gameObject(), "SandboxModeButton");
  ASSERT_NE(button, nullptr);
  engine::InputSystem& input = engine::InputSystem::Of(_engine);
  input.QueueMousePosition(button->GetComponent<engine::RectTransform>()->screenRect().center());
  input.QueueMouseButton(0, true);
  Frames(1);
  _controller->SetSpawnObject(Record(kBarrelID));  // the pick, made while the finger is down
  ASSERT_NE(Spawner()->EntityView(), nullptr) << "a loaded template previews at once";
  input.QueueMouseButton(0, false);
  Frames(1);
  EXPECT_TRUE(Spawner()->IsActive());
  EXPECT_NE(Spawner()->EntityView(), nullptr);
  // And so is a tap pressed and lifted within one frame, which the UI answered (with the pick)
  // before the finger's own press was heard.
  Spawner()->Deactivate();
  engine::InputAction& moved = SceneContainer().TryResolve<InputService>()->InputPlayerData()->Player().TouchPosition();
  const auto pick = moved.performed.Subscribe([&](const engine::InputAction::CallbackContext&) {
    if (!Spawner()->IsActive()) _controller->SetSpawnObject(Record(kBarrelID));
  });
  input.QueueMousePosition(button->GetComponent<engine::RectTransform>()->screenRect().center() + engine::Vector2(1, 0));
  input.QueueMouseButton(0, true);
  input.QueueMouseButton(0, false);
  Frames(1);
  moved.performed.Unsubscribe(pick);
  EXPECT_TRUE(Spawner()->IsActive());
}

// Regression: a tap (or a click that moves the mouse there first) arrives within one frame, before
// the preview has followed the pointer; the thing was created where the preview had been last,
// under the catalogue item that was picked.
TEST_F(Spawner2DTest, AClickPlacesTheThingAtTheWorldPointUnderItAtEveryWindowShape) {
  const struct {
    int width, height;
    engine::Vector2 click;  // window pixels, y up
  } windows[] = {{1280, 720, {1000, 320}}, {1024, 768, {800, 500}}, {720, 1280, {200, 900}}};
  for (const auto& window : windows) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    engine::Screen::SetSize(window.width, window.height);
    engine::EventSystem::Current().SetScreenSize({static_cast<float>(window.width), static_cast<float>(window.height)});
    if (SceneName() != "Sandbox2D") {
      ASSERT_TRUE(EnterFlatSandbox());
    }
    ASSERT_TRUE(Arm(kBarrelID));
    Pointer(-6, 1);  // where the pointer was before the click: somewhere else
    // The orthographic view spans twice its size in height; the screen's centre is the camera's.
    const engine::Camera* camera = engine::Camera::main();
    const float perPixel = 2 * camera->orthographicSize / window.height;
    const engine::Vector2 fromCentre = window.click - engine::Vector2(window.width, window.height) * 0.5f;
    const engine::Vector3 expected = camera->transform().position() + camera->transform().right() * fromCentre.x * perPixel +
                                     camera->transform().up() * fromCentre.y * perPixel;
    const size_t before = Entities();
    engine::InputSystem& input = engine::InputSystem::Of(_engine);
    input.QueueMousePosition(window.click);
    input.QueueMouseButton(0, true);
    input.QueueMouseButton(0, false);
    ASSERT_TRUE(StepUntil([&] { return Entities() == before + 1; }, 120));
    const engine::Vector3 placed = Newest(before)->Root()->position();
    EXPECT_NEAR(placed.x, expected.x, 0.6f);
    EXPECT_NEAR(placed.y, expected.y, 0.6f);
    EXPECT_NEAR(placed.z, kSandbox2DPlaneZ, 0.01f);
  }
  engine::Screen::SetSize(1280, 720);
  engine::EventSystem::Current().SetScreenSize({1280, 720});
}

// Turning right is a quarter turn clockwise seen from above: the preview's forward goes from +z
// to +x; turning left undoes it and goes on to -x. The angle keeps growing, without wrapping.
TEST_F(Spawner2DTest, RotateRightTurnsThePreviewClockwiseSeenFromAboveAndLeftTheOtherWay) {
  ASSERT_TRUE(EnterFlatSandbox());
  ASSERT_TRUE(Arm(kBarrelID));
  const float start = Spawner()->SpawnRotation().y;
  const struct {
    const char* what;
    void (Spawner2DTool::*turn)();
    engine::Vector3 forward;
    float yaw;
  } steps[] = {{"right", &Spawner2DTool::RotateEntityViewToRight, {1, 0, 0}, 90},
               {"left, back again", &Spawner2DTool::RotateEntityViewToLeft, {0, 0, 1}, 0},
               {"left once more", &Spawner2DTool::RotateEntityViewToLeft, {-1, 0, 0}, -90}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    (Spawner()->*step.turn)();
    EXPECT_FLOAT_EQ(Spawner()->SpawnRotation().y, start + step.yaw);
    const engine::Vector3 forward = Spawner()->EntityView()->transform().forward();
    EXPECT_NEAR(glm::distance(forward, step.forward), 0, 1e-4f);
  }
}

TEST_F(Spawner2DTest, ACharacterIsCreatedFacingTheCameraAndIsNotHeldOnThePlane) {
  ASSERT_TRUE(EnterFlatSandbox());
  ASSERT_TRUE(Arm(kDummyID));
  EXPECT_EQ(Spawner()->SpawnRotation(), engine::Vector3(0, -180, 0));
  Spawner()->RotateEntityViewToRight();
  EXPECT_EQ(Spawner()->SpawnRotation(), engine::Vector3(0, -180, 0)) << "the type's rule turns it back";
  Pointer(10, 3);
  const size_t before = Entities();
  Pointer(10, 3, 1);
  Pointer(10, 3, -1);
  ASSERT_TRUE(StepUntil([&] { return Entities() > before; }, 300));
  InteractableObject* dummy = Newest(before);
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->gameObject().GetComponentInChildren<Sandbox2DRigidbodyFixer>(), nullptr);
  const engine::Quaternion facing = engine::EulerToQuaternion({0, -180, 0});
  EXPECT_GT(std::abs(glm::dot(dummy->Root()->rotation(), facing)), 0.999f);
}

}  // namespace
}  // namespace bonebox::sandbox2dtests
