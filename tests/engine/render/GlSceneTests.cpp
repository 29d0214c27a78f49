// Draws a known scene through OpenGL under the offscreen video driver and checks pixels of the
// read-back. Skipped, with the reason, where no GL context can be made.
#include <cstdlib>

#include <gtest/gtest.h>

#include "GlFixture.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

class GlSceneTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    camera->transform().SetPosition({0, 3, -6});
    camera->transform().LookAt(Vector3(0, 0.5f, 0));
  }

  std::shared_ptr<Mesh> cube = Primitives::Cube();
  std::shared_ptr<Mesh> plane = Primitives::Plane();
};

TEST_F(GlSceneTest, LitCubeOnPlaneWithOverlayLineAndParticles) {
  Material ground("lit", Color(0, 1, 0, 1));
  Material box("lit", Color(1, 0, 0, 1));
  Material highlight("unlit", Color(1, 1, 0, 0.5f));
  highlight.SetTransparent(true);
  Material rope("line", Color::white);
  Material sparks("particle", Color::white);

  auto* sun = engine.CreateGameObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  auto* light = sun->AddComponent<Light>();
  light->shadows = LightShadows::Hard;
  Add("Ground", plane, {0, 0, 0}, {&ground});
  Add("Box", cube, {0, 0.5f, 0}, {&box, &highlight});

  auto* line = engine.CreateGameObject("Rope")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, 2.5f, 0}, {-1.5f, 2.5f, 0}});
  line->SetWidth(0.3f);
  line->material = &rope;
  line->startColor = line->endColor = Color(1, 0, 1, 1);

  auto* burstObject = engine.CreateGameObject("Sparks");
  burstObject->transform().SetPosition({2.2f, 2.2f, 0});
  auto* ps = burstObject->AddComponent<ParticleSystem>();
  ps->startSpeed = 0;
  ps->startSize = 0.6f;
  ps->startColor = Color(0, 1, 1, 1);
  ps->shape = ParticleShapeType::Box;
  ps->boxSize = Vector3(0);
  ps->rateOverTime = 0;
  ps->material = &sparks;
  ps->Emit(10);

  Material mark("decal", Color(1, 0, 0, 1));
  renderer->decals().Spawn({2, 0, -2}, {0, 1, 0}, 0.8f, &mark);

  engine.Step(0.02f);  // awake everything
  Result<PixelImage> shot = Screenshot::CaptureCamera(*camera, 160, 120);
  ASSERT_TRUE(shot.ok()) << shot.error();
  ASSERT_EQ(shot->width, 160);
  ASSERT_EQ(shot->height, 120);
  const PixelImage& image = *shot;
  if (const char* dump = std::getenv("BONEBOX_RENDER_TEST_DUMP")) (void)Screenshot::WritePng(image, dump);

  const uint8_t* sky = &image.pixels[0];
  EXPECT_EQ(sky[0], 0);
  EXPECT_EQ(sky[2], 255);

  // The cube's front: red lit by the sun, with the yellow overlay blended on top (so green > 0).
  const uint8_t* front = PixelAt(image, *camera, {0, 0.5f, -0.5f});
  EXPECT_GT(front[0], 100);
  EXPECT_GT(front[1], 40);
  EXPECT_LT(front[2], 40);

  // Lit ground in the open, and darker ground in the cube's shadow (the sun shines down and
  // along +X+Z, so the shadow falls to the cube's right and back).
  const uint8_t* open = PixelAt(image, *camera, {-2.5f, 0, -1.5f});
  EXPECT_GT(open[1], 100);
  EXPECT_LT(open[0], 40);
  const uint8_t* shadowed = PixelAt(image, *camera, {0.75f, 0, 0});
  EXPECT_LT(shadowed[1], open[1] * 0.8f);

  const uint8_t* decal = PixelAt(image, *camera, {2, 0, -2});
  EXPECT_GT(decal[0], 200);
  EXPECT_LT(decal[1], 40);

  const uint8_t* rop = PixelAt(image, *camera, {-2.25f, 2.5f, 0});
  EXPECT_GT(rop[0], 200);
  EXPECT_LT(rop[1], 60);
  EXPECT_GT(rop[2], 200);

  const uint8_t* spark = PixelAt(image, *camera, {2.2f, 2.2f, 0});
  EXPECT_LT(spark[0], 60);
  EXPECT_GT(spark[1], 200);
  EXPECT_GT(spark[2], 200);
}

TEST_F(GlSceneTest, ReadBackHasExactlyTheRequestedSize) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 23}, std::pair{1024, 576}}) {
    Result<PixelImage> shot = Screenshot::CaptureCamera(*camera, w, h, 4);
    ASSERT_TRUE(shot.ok()) << shot.error();
    EXPECT_EQ(shot->width, w);
    EXPECT_EQ(shot->height, h);
    EXPECT_EQ(shot->pixels.size(), static_cast<size_t>(w) * h * 4);
    EXPECT_EQ(shot->pixels[shot->pixels.size() - 2], 255);  // blue clear, last pixel
  }
}

TEST_F(GlSceneTest, ReadBackRowsRunTopDown) {
  // A camera whose lower half of the viewport is covered by a near red quad.
  LookStraightAhead(1);
  Material red("unlit", Color::red);
  auto* q = Add("Lower", Primitives::Quad(), {0, -0.5f, 0}, {&red});
  q->transform().SetLocalScale({4, 1, 1});
  Result<PixelImage> shot = Screenshot::CaptureCamera(*camera, 8, 8);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot->pixels[2], 255) << "top row is the blue sky";
  EXPECT_EQ(shot->pixels[(7 * 8) * 3], 255) << "bottom row is the red quad";
}

}  // namespace
}  // namespace engine
