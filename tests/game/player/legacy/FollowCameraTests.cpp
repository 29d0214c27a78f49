// The older rig's follow camera: its look deltas at each time scale (a paused game among them),
// the pitch limit across the 0/360 seam, and free look against turning to the observe direction.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "game/player/legacy/PlayerCamera.h"

namespace bonebox::testing {
namespace {

class FollowCameraTest : public ::testing::Test {
 protected:
  FollowCameraTest() {
    _parent = &_engine.CreateGameObject("Character")->transform();
    _tpp = &_engine.CreateGameObject("TPPTarget", _parent)->transform();
    _tpp->SetLocalPosition(engine::Vector3(0, 1.7f, 0));
    _fpp = &_engine.CreateGameObject("Eyes", _parent)->transform();
    _fpp->SetLocalPosition(engine::Vector3(0, 1.6f, 0.1f));
    _camera = _engine.CreateGameObject("FollowCamera")->AddComponent<legacy::PlayerCamera>();
    _camera->Init(_tpp, _fpp);
    _camera->ApplySensitivitySetting(20);
  }
  engine::Engine _engine;
  engine::Transform* _parent = nullptr;
  engine::Transform* _tpp = nullptr;
  engine::Transform* _fpp = nullptr;
  legacy::PlayerCamera* _camera = nullptr;
};

struct ScaleCase {
  float timeScale;
  float expectedYaw;  // degrees for one unit of horizontal look at sensitivity 20
};

class FollowCameraScaleTest : public FollowCameraTest, public ::testing::WithParamInterface<ScaleCase> {};

// Slow motion does not slow the view; a paused game (scale 0) keeps the deltas as they come.
TEST_P(FollowCameraScaleTest, LookDeltasAreDividedByARunningTimeScaleOnly) {
  const ScaleCase c = GetParam();
  const engine::Vector2 deltas = _camera->LookDeltas(engine::Vector2(1, -1), c.timeScale);
  EXPECT_FLOAT_EQ(deltas.x, c.expectedYaw);
  EXPECT_FLOAT_EQ(deltas.y, -c.expectedYaw);
  _camera->Follow(engine::Vector2(1, 0), false, c.timeScale, 0.02f);
  const engine::Quaternion q = _camera->transform().rotation();
  EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
  EXPECT_NEAR(_camera->yRotation, c.expectedYaw, 1e-4f);
  EXPECT_NEAR(engine::QuaternionToEuler(q).y, c.expectedYaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FollowCameraScaleTest,
                         ::testing::Values(ScaleCase{1, 2}, ScaleCase{0.5f, 4}, ScaleCase{0, 2}));

TEST(FollowCameraClampAngle, KeepsThePitchWithin89DegreesAcrossTheSeam) {
  struct Case {
    float angle, expected;
  };
  for (const Case c : {Case{45, 45}, Case{100, 89}, Case{-45, 315}, Case{-100, 271}, Case{200, 271}, Case{359, 359}}) {
    EXPECT_FLOAT_EQ(legacy::PlayerCamera::ClampAngle(c.angle, -89, 89), c.expected) << c.angle;
  }
}

TEST_F(FollowCameraTest, FreeLookStopsAt89DegreesUpAndDown) {
  // Looking up: the vertical input is subtracted from the pitch.
  for (int i = 0; i < 30; ++i) _camera->Follow(engine::Vector2(0, 10), false, 1, 0.02f);
  EXPECT_FLOAT_EQ(_camera->xRotation, -89);
  EXPECT_NEAR(_camera->transform().eulerAngles().x, 271, 0.05f);
  for (int i = 0; i < 60; ++i) _camera->Follow(engine::Vector2(0, -10), false, 1, 0.02f);
  EXPECT_FLOAT_EQ(_camera->xRotation, 89);
  EXPECT_NEAR(_camera->transform().eulerAngles().x, 89, 0.05f);
}

TEST_F(FollowCameraTest, FreeLookTurnsTheThirdPersonTargetByTheYaw) {
  _camera->Follow(engine::Vector2(45, 0), false, 1, 0.02f);
  EXPECT_NEAR(engine::QuaternionToEuler(_tpp->rotation()).y, 90, 1e-3f);
  EXPECT_NEAR(engine::QuaternionToEuler(_camera->transform().rotation()).y, 90, 1e-3f);
}

TEST_F(FollowCameraTest, FollowsTheTargetOfItsMode) {
  _parent->SetPosition(engine::Vector3(3, 0, 4));
  _camera->Follow(engine::Vector2(0), false, 1, 0.02f);
  EXPECT_NEAR(glm::length(_camera->transform().position() - _tpp->position()), 0, 1e-5f);
  _camera->FPPmode = true;
  _camera->Follow(engine::Vector2(0), false, 1, 0.02f);
  EXPECT_NEAR(glm::length(_camera->transform().position() - _fpp->position()), 0, 1e-5f);
}

// Turning to the observe direction, the look input is only counted: the camera keeps turning
// towards the followed entity's facing until the lock-camera action is held.
TEST_F(FollowCameraTest, LookInputOnlyCountsWhileTurningToTheObserveDirection) {
  _camera->SetLookAtObservePoint(true);
  _parent->SetRotation(engine::EulerToQuaternion(engine::Vector3(0, 90, 0)));
  for (int i = 0; i < 200; ++i) _camera->Follow(engine::Vector2(0), false, 1, 0.02f);
  const engine::Quaternion settled = _camera->transform().rotation();
  _camera->Follow(engine::Vector2(30, 5), false, 1, 0.02f);
  EXPECT_FLOAT_EQ(_camera->yRotation, 60);
  EXPECT_FLOAT_EQ(_camera->xRotation, -10);
  EXPECT_NEAR(std::abs(glm::dot(settled, _camera->transform().rotation())), 1, 1e-4f);
  // Facing +x, lifted by AdditionalAngle: the view looks up along the facing.
  const engine::Vector3 forward = _camera->transform().forward();
  EXPECT_GT(forward.x, 0);
  EXPECT_NEAR(forward.z, 0, 1e-3f);
  _camera->Follow(engine::Vector2(30, 0), true, 1, 0.02f);
  EXPECT_LT(std::abs(glm::dot(settled, _camera->transform().rotation())), 0.999f);
}

}  // namespace
}  // namespace bonebox::testing
