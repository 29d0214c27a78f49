/*
 * Checks the camera's projections, the choice of main camera and the viewport's pixel sizes by
 * calculation alone, with no window opened. The parameterised fixture puts one camera at (1, 2,
 * -10) on an 800 x 600 screen, and its tests run once per projection. The other tests build an
 * engine of their own. The screen size is static state shared by them all, so a test that depends
 * on it sets it first.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 600);
    auto* go = engine.CreateGameObject("Camera");
    go->transform().SetPosition({1, 2, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographic = GetParam();
  }
  Engine engine;
  Camera* camera = nullptr;
};

TEST_P(CameraTest, ScreenCentreRayStartsOnTheNearPlaneAndLooksForward) {
  const Ray ray = camera->ScreenPointToRay({400, 300, 0});
  EXPECT_NEAR(glm::distance(ray.direction(), Vector3(0, 0, 1)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(ray.origin(), Vector3(1, 2, -10 + camera->nearClipPlane)), 0, 1e-3f);
}

TEST_P(CameraTest, WorldAndScreenPointsRoundTrip) {
  for (const Vector3& world : {Vector3(1, 2, 0), Vector3(3, -1, 5), Vector3(-2, 4, 20)}) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // Screen z is the distance along the view: from z = -10, a point at z = 5 has depth 15.
    // ScreenToWorldPoint needs that depth to find the point again.
    EXPECT_NEAR(screen.z, world.z + 10, 1e-3f);
    EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(screen), world), 0, 1e-3f);
  }
}

TEST_P(CameraTest, RightOfTheScreenIsPlusX) {
  // The camera's axis passes through x = 1, y = 2, so these points lie 2 units right of it and 2
  // above. Screen y grows upwards.
  EXPECT_GT(camera->WorldToScreenPoint({3, 2, 0}).x, 400);
  EXPECT_GT(camera->WorldToScreenPoint({1, 4, 0}).y, 300);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraMainTest, FirstEnabledCameraTaggedMain) {
  Engine engine;
  auto* untagged = engine.CreateGameObject("A")->AddComponent<Camera>();
  auto* first = engine.CreateGameObject("B");
  first->SetTag("MainCamera");
  auto* firstCamera = first->AddComponent<Camera>();
  auto* second = engine.CreateGameObject("C");
  second->SetTag("MainCamera");
  auto* secondCamera = second->AddComponent<Camera>();
  (void)untagged;
  EXPECT_EQ(Camera::main(), firstCamera);
  firstCamera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), secondCamera);
  // The untagged camera is still enabled here, yet it does not stand in as the main one.
  second->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraViewportTest, RectAndTargetTextureGivePixels) {
  Engine engine;
  Screen::SetSize(1000, 500);
  auto* camera = engine.CreateGameObject("Cam")->AddComponent<Camera>();
  camera->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(camera->pixelRect().x, 500);
  EXPECT_EQ(camera->pixelWidth(), 500);
  RenderTexture target(64, 32);
  // The same fractions now apply to the texture: x is 0.5 * 64 = 32, and the full height is 32.
  camera->targetTexture = &target;
  EXPECT_EQ(camera->pixelRect().x, 32);
  EXPECT_EQ(camera->pixelHeight(), 32);
}

}  // namespace
}  // namespace engine
