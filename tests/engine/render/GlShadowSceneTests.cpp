// The sun's shadows in a scene shaped like the game's: a large ground, the sun at an angle, a
// humanoid-sized body near a perspective camera and a prop far down the view, drawn the way the
// game draws them (every shot follows a frame that ended with an overlay pass, as the UI does).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlFixture.h"

#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

constexpr int kShotWidth = 480;
constexpr int kShotHeight = 270;

// Where the sun's light travels: down at 50 degrees, towards +X and a little +Z, so shadows fall
// to the right of the bodies and slightly away from the camera.
const Vector3 kSunEuler(50, 60, 0);
const Vector3 kNearBody(0, 0.9f, 0);   // 0.5 x 1.8 x 0.3 m, 6 m from the camera
const Vector3 kFarProp(14, 0.9f, 32);  // 1 x 1.8 x 1 m, some 40 m away

class GlShadowSceneTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    auto* sun = engine.CreateGameObject("Sun");
    sun->transform().SetEulerAngles(kSunEuler);
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;  // hard at Low, filtered above
    auto* g = Add("Ground", Primitives::Plane(), {0, 0, 0}, {&_ground});
    g->transform().SetLocalScale({8, 1, 8});
    Add("Body", Primitives::Cube(), kNearBody, {&_body})->transform().SetLocalScale({0.5f, 1.8f, 0.3f});
    Add("Prop", Primitives::Cube(), kFarProp, {&_body})->transform().SetLocalScale({1, 1.8f, 1});
    camera->transform().SetPosition({0, 1.7f, -6});
    camera->transform().SetEulerAngles({8, 0, 0});
    camera->fieldOfView = 60;
    renderer->AddOverlayPass([] {});
  }

  // A frame at the level, then a shot as the game takes one.
  PixelImage ShotAt(int level) {
    QualitySettings::SetQualityLevel(level);
    PixelImage shot = Shot(kShotWidth, kShotHeight);
    if (const char* dump = std::getenv("BONEBOX_RENDER_TEST_DUMP"); dump && !shot.pixels.empty())
      (void)Screenshot::WritePng(shot, std::string(dump) + "-" + std::to_string(level) + ".png");
    return shot;
  }

  int Green(const PixelImage& image, const Vector3& world) { return PixelAt(image, *camera, world)[1]; }

  Material _ground{"lit", Color(0.4f, 0.8f, 0.3f, 1)};
  Material _body{"lit", Color(0.2f, 0.3f, 0.8f, 1)};
};

// Ground points in each body's shadow: halfway along it, and next to the foot of the face that
// casts it (a shadow lifted off its caster leaves that lit).
const std::vector<Vector3> kInShadow{
    kNearBody + Vector3(0.65f, -0.9f, 0.38f),
    kNearBody + Vector3(0.35f, -0.9f, 0.0f),
    kFarProp + Vector3(0.65f + 0.25f, -0.9f, 0.38f),
};

// Open ground near and far, on both sides of the view; any darkening here is the ground
// shadowing itself.
const std::vector<Vector3> kInTheOpen{
    {-2, 0, -2}, {-0.65f, 0, 0.38f}, {3, 0, 4}, {-6, 0, 12}, {6, 0, 20}, {-10, 0, 30}, {8, 0, 33},
};

TEST_F(GlShadowSceneTest, BodiesShadowTheGroundFromLowQualityUp) {
  const PixelImage unshadowed = ShotAt(0);
  for (const Vector3& p : kInShadow) {
    // With shadows off, the shadowed points are lit like the open ground.
    EXPECT_GT(Green(unshadowed, p), 120) << "at " << p.x << ", " << p.z;
  }
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(std::string("quality ") + QualitySettings::LevelName(level));
    const PixelImage image = ShotAt(level);
    for (const Vector3& p : kInShadow) {
      EXPECT_LT(Green(image, p), Green(unshadowed, p) / 2) << "no shadow at " << p.x << ", " << p.z;
    }
    for (const Vector3& p : kInTheOpen) {
      EXPECT_NEAR(Green(image, p), Green(unshadowed, p), 3) << "open ground darkened at " << p.x << ", " << p.z;
    }
  }
}

TEST_F(GlShadowSceneTest, VeryLowQualityCastsNoShadow) {
  const PixelImage image = ShotAt(0);
  const int open = Green(image, {-0.65f, 0, 0.38f});
  for (const Vector3& p : kInShadow) EXPECT_NEAR(Green(image, p), open, 3) << "at " << p.x << ", " << p.z;
}

}  // namespace
}  // namespace engine
