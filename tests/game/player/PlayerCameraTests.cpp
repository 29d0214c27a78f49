// The player camera's numbers: the slide to a preset's offset scaled by the root, the look target,
// the completed slide before a new one, real-time slides while paused, the pitch limit and the
// sensitivity setting.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/player/camera/PlayerCamera.h"

namespace bonebox {
namespace {

using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class PlayerCameraTest : public ::testing::Test {
 protected:
  // The followed root stands away from the origin, so a camera that never moved to it would fail
  // the position check.
  PlayerCameraTest() {
    _camera = _engine.CreateGameObject("Player")->AddComponent<PlayerCamera>();
    _root = &_engine.CreateGameObject("Followed")->transform();
    _root->SetPosition(Vector3(4, 0, 2));
    _engine.Step(0.02f);
  }
  ObserveSetup View(const Vector3& offset, float duration) {
    ObserveSetup setup;
    setup.Root = _root;
    setup.Offset = offset;
    setup.Duration = duration;
    return setup;
  }
  // Rounded rather than cut: a quotient such as 0.4 / 0.02 may land just below 20 in floating
  // point, and truncation would then lose a frame.
  void RunFor(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) _engine.Step(0.02f);
  }

  engine::Engine _engine;
  PlayerCamera* _camera = nullptr;
  engine::Transform* _root = nullptr;
};

TEST_F(PlayerCameraTest, APresetSlidesTheCameraRootToItsOffsetScaledByTheRoot) {
  struct Case {
    float scale;
    Vector3 offset, target;
  };
  // The whole offset grows with the root: at scale 2, (0.5, 1, -3.5) becomes (1, 2, -7). Of the
  // look target only the distance does, 10 to 20, while its height stays at -1.5.
  for (const Case& c : {Case{1, Vector3(0.5f, 1, -3.5f), Vector3(0, -1.5f, 10)},
                        Case{2, Vector3(1, 2, -7), Vector3(0, -1.5f, 20)}}) {
    SCOPED_TRACE(c.scale);
    _root->SetLocalScale(Vector3(c.scale));
    int told = 0;
    auto token = _camera->ObserveSetupChanged.Subscribe([&](const ObserveSetup&) { ++told; });
    _camera->SetObserveSetup(View(Vector3(0.5f, 1, -3.5f), 0.4f));
    EXPECT_EQ(told, 1);
    // No frame has run since the call, so the look target must jump at once; only the camera root
    // slides.
    ExpectNear(_camera->Target()->localPosition(), c.target);
    // Half of the 0.4 s slide; the next 0.4 s bring the total to 0.6 s, well past its end.
    RunFor(0.2f);
    EXPECT_GT(glm::length(_camera->CameraRoot()->localPosition() - c.offset), 0.01f) << "still sliding";
    RunFor(0.4f);
    ExpectNear(_camera->CameraRoot()->localPosition(), c.offset);
    ExpectNear(_camera->Root()->position(), _root->position());
    // The handler refers to this pass's counter, so it must be gone before the counter is.
    _camera->ObserveSetupChanged.Unsubscribe(token);
  }
}

TEST_F(PlayerCameraTest, ANewPresetFinishesTheRunningSlideFirstAndSlidesWhilePaused) {
  _camera->SetObserveSetup(View(Vector3(0, 0, -4), 1.0f));
  RunFor(0.1f);
  _camera->SetObserveSetup(View(Vector3(0, 2, -4), 1.0f));
  // Only 0.1 s of the first 1 s slide has run, and no frame follows the second call, so the call
  // itself must have put the root at the first preset's end.
  ExpectNear(_camera->CameraRoot()->localPosition(), Vector3(0, 0, -4));
  // The time scale is static and outlasts this test, so it is set back to 1 before the final
  // check.
  engine::Time::SetTimeScale(0);
  RunFor(1.2f);
  engine::Time::SetTimeScale(1);
  ExpectNear(_camera->CameraRoot()->localPosition(), Vector3(0, 2, -4));
}

TEST_F(PlayerCameraTest, LookTurnsByTheSensitivityWithinEightyDegreesOfTheHorizon) {
  struct Case {
    int setting;
    float sensitivity;
  };
  // A setting is worth a tenth, held to 1 to 100: 20 gives 2.0, 0 counts as 1 and gives 0.1, 500
  // counts as 100 and gives 10.0.
  for (const Case& c : {Case{20, 2.0f}, Case{1, 0.1f}, Case{100, 10.0f}, Case{0, 0.1f}, Case{500, 10.0f}}) {
    _camera->ApplySensitivitySetting(c.setting);
    EXPECT_FLOAT_EQ(_camera->RotationSensitivity(), c.sensitivity) << c.setting;
  }
  // The loop ended on the largest sensitivity. Back at 2.0, an input of 10 turns by 20 degrees and
  // -30 pitches by 60.
  _camera->ApplySensitivitySetting(20);
  _camera->LookInput({10, 0});
  EXPECT_NEAR(_camera->Yaw(), 20, 1e-4f);
  _camera->LookInput({0, -30});
  EXPECT_NEAR(_camera->Pitch(), 60, 1e-4f) << "moving down pitches down";
  // 60 + 60 = 120 passes the upper limit; the 200 degrees back that follow pass the lower one.
  _camera->LookInput({0, -30});
  EXPECT_NEAR(_camera->Pitch(), PlayerCamera::kPitchLimit, 1e-4f);
  _camera->LookInput({0, 100});
  EXPECT_NEAR(_camera->Pitch(), -PlayerCamera::kPitchLimit, 1e-4f);
}

// Behind the followed root the camera stays clear of a static wall; a camera lent to someone
// else (the sandbox's free camera takes the main camera under its own root) is left where its
// holder puts it.
TEST(PlayerCameraClearanceTest, TheBoomStopsShortOfAWallAndALentCameraIsLeftAlone) {
  engine::Engine engine;
  engine::GameObject* main = engine.CreateGameObject("Main Camera");
  main->SetTag("MainCamera");
  main->AddComponent<engine::Camera>();
  engine::GameObject* wall = engine.CreateGameObject("Wall");
  wall->transform().SetPosition(Vector3(0, 1, -2));
  // Centred at z = -2 and 0.2 thick, the wall has its near face at -1.9, which is the upper bound
  // checked below.
  wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 10, 0.2f));
  auto* camera = engine.CreateGameObject("Player")->AddComponent<PlayerCamera>();
  engine::Transform* followed = &engine.CreateGameObject("Followed")->transform();
  engine.Step(0.02f);
  ObserveSetup view;
  view.Root = followed;
  view.Offset = Vector3(0, 1, -4);  // the boom passes through the wall 2 m behind
  // Shorter than one 0.02 s frame, so the ten frames below go to the boom settling and not to the
  // slide.
  view.Duration = 0.01f;
  camera->SetObserveSetup(view);
  for (int i = 0; i < 10; ++i) engine.Step(0.02f);
  const float behind = -main->transform().position().z;
  EXPECT_GT(behind, 1.0f);
  EXPECT_LT(behind, 1.9f) << "in front of the wall";

  engine::Transform& holder = engine.CreateGameObject("Free camera")->transform();
  holder.SetPosition(Vector3(0, 2.5f, -6));
  // With false the local pose is kept rather than the world one; zeroing the local position then
  // puts the camera exactly on its holder, where three more frames must leave it.
  main->transform().SetParent(&holder, false);
  main->transform().SetLocalPosition(Vector3(0));
  for (int i = 0; i < 3; ++i) engine.Step(0.02f);
  ExpectNear(main->transform().position(), holder.position());
}

}  // namespace
}  // namespace bonebox
