// The older player object: binding, switching between its two controllers, moving along the
// follow camera's view, and returning to the character tagged "Player".
#include <gtest/gtest.h>

#include "engine/math/Euler.h"
#include "tests/game/player/PlayerTestRoles.h"
#include "tests/game/player/legacy/LegacyRigFixture.h"

namespace bonebox::testing {
namespace {

using OldPlayerTest = LegacyRigFixture;

TEST_F(OldPlayerTest, SwitchingViewTwiceFromThirdPersonReturnsToIt) {
  InteractableObject* walker = Walker();
  _player->Init(walker);
  ASSERT_EQ(_player->CurentController(), _tpp);
  Press("x");
  EXPECT_EQ(_player->CurentController(), _fpp);
  EXPECT_EQ(_player->CurentCameraMode(), ObserveMode::FPP);
  EXPECT_TRUE(_camera->FPPmode);
  EXPECT_TRUE(_fppCamera->enabled());
  EXPECT_FALSE(_tppCamera->enabled());
  // The body is not drawn in first person.
  EXPECT_FALSE(RolesOf(walker)->shown);
  Press("x");
  EXPECT_EQ(_player->CurentController(), _tpp);
  EXPECT_FALSE(_camera->FPPmode);
  EXPECT_TRUE(_tppCamera->enabled());
  EXPECT_FALSE(_fppCamera->enabled());
  EXPECT_TRUE(RolesOf(walker)->shown);
  EXPECT_EQ(_modes, (std::vector<ObserveMode>{ObserveMode::FPP, ObserveMode::TPP}));
}

TEST_F(OldPlayerTest, MovesAlongTheViewInWorldSpaceOnFootAndInCameraSpaceInAVehicle) {
  InteractableObject* walker = Walker();
  _player->Init(walker);
  EXPECT_TRUE(_player->DirectInput());
  _camera->transform().SetRotation(engine::EulerToQuaternion(engine::Vector3(0, 90, 0)));
  Keys().QueueKey("w", true);
  Step(3);
  EXPECT_NEAR(RolesOf(walker)->moved.x, 1, 1e-4f);
  EXPECT_NEAR(RolesOf(walker)->moved.z, 0, 1e-4f);
  EXPECT_FALSE(RolesOf(walker)->movedLocal);
  // Turned towards the point 10 m along the view from the camera.
  const engine::Vector3 expected = _tppCamera->transform().position() + _camera->transform().forward() * 10.0f;
  EXPECT_NEAR(glm::length(RolesOf(walker)->turnedTo - expected), 0, 0.05f);
  Keys().QueueKey("w", false);
  Step(3);
  // Letting go stops it, in local space.
  EXPECT_NEAR(glm::length(RolesOf(walker)->moved), 0, 1e-6f);

  InteractableObject* car = Entity("Car", R"({"$type": "bonebox.player_test.TestVehicle"})");
  _player->Init(car);
  EXPECT_FALSE(_player->DirectInput());
  EXPECT_EQ(_player->LastInteractable(), walker);
  _player->Init(walker);
  EXPECT_TRUE(_player->DirectInput());
}

// Regression: a car's three-axis move does nothing, so the rig could sit in a car but not drive
// it. The view-local direction now reaches the car as its stick, whichever way the view faces.
TEST_F(OldPlayerTest, ACarIsDrivenByTheStickWhicheverWayTheViewFaces) {
  InteractableObject* car = Entity("Car", R"({"$type": "bonebox.legacy_test.TestCar"})");
  ASSERT_TRUE(car);
  auto* roles = car->GetInteractive<legacy_test::TestCar>();
  _player->Init(car);
  _camera->transform().SetRotation(engine::EulerToQuaternion(engine::Vector3(0, 130, 0)));
  const struct {
    const char* key;
    engine::Vector2 stick;
  } cases[] = {{"w", {0, 1}}, {"s", {0, -1}}, {"d", {1, 0}}, {"a", {-1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Keys().QueueKey(c.key, true);
    Step(3);
    EXPECT_NEAR(glm::distance(roles->stick, c.stick), 0, 1e-4f);
    Keys().QueueKey(c.key, false);
    Step(3);
    EXPECT_NEAR(glm::length(roles->stick), 0, 1e-6f) << "letting go leaves the stick at rest";
  }
}

TEST_F(OldPlayerTest, CrouchLastsWhileTheCrouchKeyIsHeld) {
  InteractableObject* walker = Walker();
  _player->Init(walker);
  Keys().QueueKey("c", true);
  Step(3);
  EXPECT_TRUE(RolesOf(walker)->crouched);
  Keys().QueueKey("c", false);
  Step(3);
  EXPECT_FALSE(RolesOf(walker)->crouched);
}

TEST_F(OldPlayerTest, InitialisingAgainNeverDoublesTheSubscriptions) {
  InteractableObject* walker = Walker();
  _player->Init(walker);
  _player->Init(walker);
  Press("space");
  EXPECT_EQ(std::count(RolesOf(walker)->calls.begin(), RolesOf(walker)->calls.end(), "jump"), 1);
  EXPECT_EQ(_log.Count("Jump"), 1u);
}

// A scene without the player's own character: nothing to return to, so the controlled thing
// keeps its controls and the player hears why.
TEST_F(OldPlayerTest, BreakControllWithoutAPlayerTaggedObjectOnlyLogs) {
  InteractableObject* walker = Walker();
  _player->Init(walker);
  Press("o");
  EXPECT_TRUE(_log.Contains("No object tagged \"Player\""));
  EXPECT_EQ(_player->BindedInteractable(), walker);
  EXPECT_EQ(_player->CurentController(), _tpp);
  Press("space");
  EXPECT_EQ(std::count(RolesOf(walker)->calls.begin(), RolesOf(walker)->calls.end(), "jump"), 1);
}

TEST_F(OldPlayerTest, BreakControllWithAnUntaggedEntityOnlyLogs) {
  InteractableObject* walker = Walker();
  engine::GameObject* sign = _engine.CreateGameObject("Sign");
  sign->SetTag("Player");
  _player->Init(walker);
  Press("o");
  EXPECT_TRUE(_log.Contains("\"Sign\" tagged \"Player\" is no entity"));
  EXPECT_EQ(_player->BindedInteractable(), walker);
}

TEST_F(OldPlayerTest, BreakControllReturnsToThePlayerTaggedCharacter) {
  InteractableObject* own = Walker("Own");
  own->gameObject().SetTag("Player");
  InteractableObject* other = Walker("Other");
  _player->Init(other);
  Press("o");
  EXPECT_TRUE(_log.Contains("FoundObject Own"));
  EXPECT_EQ(_player->BindedInteractable(), own);
  Press("space");
  EXPECT_EQ(std::count(RolesOf(own)->calls.begin(), RolesOf(own)->calls.end(), "jump"), 1);
  EXPECT_TRUE(RolesOf(other)->calls.empty() || std::count(RolesOf(other)->calls.begin(), RolesOf(other)->calls.end(), "jump") == 0);
}

TEST_F(OldPlayerTest, DisposingKeepsTheEntityAsTheLastOne) {
  InteractableObject* walker = Walker();
  _player->Init(walker);
  _player->Dispose();
  EXPECT_EQ(_player->BindedInteractable(), nullptr);
  EXPECT_EQ(_player->LastInteractable(), walker);
  Press("space");
  EXPECT_EQ(std::count(RolesOf(walker)->calls.begin(), RolesOf(walker)->calls.end(), "jump"), 0);
}

}  // namespace
}  // namespace bonebox::testing
