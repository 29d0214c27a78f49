// The current player's detector serving the older rig: it looks along the camera of whichever
// controller is current, reaches past the followed entity by as far as that camera sits behind
// it, and offers what lies ahead (never the controlled entity) in either view; the offered car
// is got into and out of with the one button.
#include <gtest/gtest.h>

#include "game/player/detection/PlayerDetector.h"
#include "tests/game/player/DetectorCollectors.h"
#include "tests/game/player/legacy/LegacyRigFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

class OldPlayerDetectorTest : public testing::LegacyRigFixture {
 protected:
  OldPlayerDetectorTest() {
    engine::GameObject* rig = &_player->gameObject();
    _detector = rig->AddComponent<PlayerDetector>();
    const testing::DetectorCollectors collectors = testing::AddDetectorCollectors(_engine, rig->transform());
    _detector->SetParts(_camera, _player, collectors.entities, collectors.interactives);
    _player->SetParts(_camera, _detector, _tpp, _fpp, _tpp);
  }

  // A walker (that can drive) at the origin followed by the camera, which looks along +z.
  InteractableObject* FollowedWalker() {
    InteractableObject* walker =
        Entity("Walker", R"({"$type": "bonebox.legacy_test.TestWalker"}, {"$type": "bonebox.legacy_test.TestDriver"})");
    if (!walker) return nullptr;
    _camera->Init(walker->Root(), walker->Root());
    _player->Init(walker);
    return walker;
  }

  PlayerDetector* _detector = nullptr;
};

TEST_F(OldPlayerDetectorTest, TheRayStartsAtTheCurrentControllersCameraAndReachesPastTheWalker) {
  ASSERT_TRUE(FollowedWalker());
  EXPECT_TRUE(_detector->IsActive()) << "a walker that grabs switches the detector on";
  const struct {
    const char* what;
    bool firstPerson;
    engine::Transform* lookRoot;
    float length;
  } cases[] = {{"third person", false, _tppCamera->transform().parent(), 2 + 3.6f},
               {"first person", true, &_fppCamera->transform(), 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if ((_player->CurentCameraMode() == ObserveMode::FPP) != c.firstPerson) _player->SwitchController();
    EXPECT_EQ(_camera->LookRoot(), c.lookRoot) << "the arm behind the follow camera, or the camera at the eyes";
    EXPECT_NEAR(_detector->RayLength(), c.length, 1e-4f);
  }
}

// The walker stands inside the collector's sphere too, but only the thing ahead is offered, in
// both views.
TEST_F(OldPlayerDetectorTest, WhatLiesAheadIsOfferedInBothViews) {
  InteractableObject* walker = FollowedWalker();
  ASSERT_TRUE(walker);
  InteractableObject* thing = Entity("Crate", "", Vector3(0, 0, 1.5f));
  ASSERT_TRUE(thing);
  Step(15);
  EXPECT_EQ(_detector->NearestObject(), thing) << "third person";
  Press("x");
  ASSERT_EQ(_player->CurentCameraMode(), ObserveMode::FPP);
  Step(15);
  EXPECT_EQ(_detector->NearestObject(), thing) << "first person";
  EXPECT_NE(_detector->NearestObject(), walker);
}

// Regression: a car that threw its driver out (a crash) left the player controlling an empty
// car with no one to get out; the player now goes with the driver.
TEST_F(OldPlayerDetectorTest, ACarThatThrowsItsDriverOutHandsThePlayerBackToTheDriver) {
  InteractableObject* walker = FollowedWalker();
  ASSERT_TRUE(walker);
  InteractableObject* car = Entity("Car", R"({"$type": "bonebox.legacy_test.TestCar"})", Vector3(0, 0, 1.5f));
  ASSERT_TRUE(car);
  Step(15);
  Press("f");
  ASSERT_EQ(_player->BindedInteractable(), car);
  auto* roles = car->GetInteractive<legacy_test::TestCar>();
  IDriver* driver = roles->driver;
  ASSERT_NE(driver, nullptr);
  roles->driver = nullptr;
  roles->DriverKnockedOut.Raise(driver);
  EXPECT_EQ(_player->BindedInteractable(), walker);
  EXPECT_TRUE(_player->DirectInput());
  EXPECT_TRUE(_detector->IsActive());
  _player->Init(car);
  _player->Init(walker);
  ASSERT_EQ(_player->LastInteractable(), car);
  roles->DriverKnockedOut.Raise(driver);
  EXPECT_EQ(_player->LastInteractable(), car) << "a car left behind is no longer watched: nothing is bound again";
}

// Regression: getting in only sat the walker down, so the car had no driver to let out; and in
// the car the detector is off and still offers the car, so the shared button's Drive seated the
// player again and put the driver out before Out ran. Either way the player stayed in the car.
TEST_F(OldPlayerDetectorTest, TheOneButtonGetsIntoTheOfferedCarAndOutAgain) {
  InteractableObject* walker = FollowedWalker();
  ASSERT_TRUE(walker);
  InteractableObject* car = Entity("Car", R"({"$type": "bonebox.legacy_test.TestCar"})", Vector3(0, 0, 1.5f));
  ASSERT_TRUE(car);
  Step(15);
  ASSERT_EQ(_detector->NearestObject(), car);
  Press("f");
  ASSERT_EQ(_player->BindedInteractable(), car);
  EXPECT_FALSE(_detector->IsActive()) << "off while driving";
  EXPECT_NE(car->GetInteractive<legacy_test::TestCar>()->driver, nullptr) << "the walker sits in the car";
  Press("f");
  EXPECT_EQ(_player->BindedInteractable(), walker);
  EXPECT_TRUE(_detector->IsActive());
  EXPECT_EQ(car->GetInteractive<legacy_test::TestCar>()->driver, nullptr);
}

}  // namespace
}  // namespace bonebox
