// The stand-alone orbit camera: the wheel steps its zoom within the active framing's range,
// geometry behind the target pulls it in to just short of the hit (and not at all with the
// all-layers mask), and the marker camera copies its two sources after each frame.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/camera/PhysicalPlayerCamera.h"
#include "game/player/camera/TestCamera.h"

namespace bonebox {
namespace {

using engine::Vector3;

class PhysicalPlayerCameraTest : public ::testing::Test {
 protected:
  PhysicalPlayerCameraTest() {
    target = engine.CreateGameObject("Target");
    camera = engine.CreateGameObject("Camera")->AddComponent<PhysicalPlayerCamera>();
    PhysicalPlayerCamera::CameraParameters third;
    third.Target = &target->transform();
    third.MinDistance = 4;
    third.MaxDistance = 10;
    camera->SetParameters(false, third);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(0.02f);
  }
  // A wall across the view behind the target (the camera looks along +z from behind it), its
  // near face `at` metres behind.
  void WallBehind(float at) {
    engine::GameObject* wall = engine.CreateGameObject("Wall");
    wall->transform().SetPosition(Vector3(0, 0, -at - 0.5f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 20, 1));
  }

  engine::Engine engine;
  engine::GameObject* target = nullptr;
  PhysicalPlayerCamera* camera = nullptr;
};

TEST_F(PhysicalPlayerCameraTest, EachWheelNotchStepsTheZoomWithinTheActiveRange) {
  Step();
  ASSERT_FLOAT_EQ(camera->DistanceTarget(), 10);
  struct Case {
    float notches;
    int frames;
    float expected;
  };
  // Up shortens by the sensitivity (1) a frame, down lengthens; the range is 4 to 10.
  const std::vector<Case> cases{{1, 3, 7}, {1, 5, 4}, {-1, 2, 6}, {-1, 9, 10}};
  auto& input = engine::InputSystem::Of(engine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notches * c.frames);
    for (int i = 0; i < c.frames; ++i) {
      input.QueueMouseScroll(engine::Vector2(0, c.notches));
      Step();
    }
    EXPECT_FLOAT_EQ(camera->DistanceTarget(), c.expected);
  }
}

TEST_F(PhysicalPlayerCameraTest, AHitBehindTheTargetPullsTheCameraInUnlessEveryLayerIsMasked) {
  struct Case {
    const char* what;
    int layers;
    float expected;
  };
  // Radius 1 touches the wall's face 3 m back after 2 m: 2 + 1 x (1 - 0.5) = 2.5.
  const std::vector<Case> cases{{"the wall's layer", 1, 2.5f}, {"all layers: never tested", PhysicalPlayerCamera::kAllLayers, 10}};
  WallBehind(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->SetBlocking(c.layers);
    for (int i = 0; i < 150; ++i) {
      Step();
      ASSERT_LE(camera->Distance(), camera->DistanceTarget() + 1e-4f) << "never beyond the zoom";
    }
    EXPECT_NEAR(camera->Distance(), c.expected, 0.05f);
    EXPECT_NEAR(camera->transform().position().z, -c.expected, 0.05f);
  }
}

TEST_F(PhysicalPlayerCameraTest, TheMarkerTakesOnesPositionAndTheOthersRotation) {
  engine::GameObject* a = engine.CreateGameObject("A");
  a->transform().SetPosition(Vector3(1, 2, 3));
  engine::GameObject* b = engine.CreateGameObject("B");
  b->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), Vector3(0, 1, 0)));
  auto* marker = engine.CreateGameObject("Marker")->AddComponent<TestCamera>();
  marker->SetTargets(&a->transform(), &b->transform());
  Step();
  EXPECT_LT(glm::distance(marker->transform().position(), Vector3(1, 2, 3)), 1e-5f);
  EXPECT_GT(std::abs(glm::dot(marker->transform().rotation(), b->transform().rotation())), 0.99999f);
}

}  // namespace
}  // namespace bonebox
