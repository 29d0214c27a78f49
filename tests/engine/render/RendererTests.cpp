#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test, public test::HeadlessRender {};

TEST_F(RendererTest, MaterialsPastTheSubmeshCountRedrawTheLastSubmesh) {
  Material body("lit"), outline("outline"), shock("unlit");
  AddBox("Box", {0, 0, 5}, {&body, &outline, &shock});
  engine.Step(0.02f);
  ASSERT_EQ(recorder->draws.size(), 3u);
  EXPECT_EQ(recorder->draws[0].material, &body);
  EXPECT_FALSE(recorder->draws[0].overlay);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(recorder->draws[static_cast<size_t>(i)].submesh, 0);
    EXPECT_TRUE(recorder->draws[static_cast<size_t>(i)].overlay);
  }
  EXPECT_EQ(recorder->draws[1].shader, "outline");
}

TEST_F(RendererTest, OutOfViewAndDisabledRenderersAreNotDrawn) {
  Material m("lit");
  AddBox("Behind", {0, 0, -5}, {&m});
  AddBox("Far", {0, 0, 5000}, {&m});
  auto* hidden = AddBox("Hidden", {0, 0, 5}, {&m});
  hidden->SetEnabled(false);
  AddBox("Seen", {0, 0, 5}, {&m});
  engine.Step(0.02f);
  ASSERT_EQ(recorder->draws.size(), 1u);
  EXPECT_EQ(renderer->lastFrameStats().culled, 2);
}

// Each camera of a frame draws from the renderers found active when the frame began: a part under
// an inactive parent is drawn by none, and comes back once the parent does. A turned, stretched
// box is culled by its moved bounds: seen when it reaches into view, culled when it does not.
TEST_F(RendererTest, EveryCameraCullsTheRenderersActiveThisFrameByTheirMovedBounds) {
  Material m("lit");
  auto* second = engine.CreateGameObject("Second Camera")->AddComponent<Camera>();
  second->depth = 1;
  GameObject* parent = engine.CreateGameObject("Parent");
  auto* child = AddBox("Child", {0, 0, 5}, {&m});
  child->transform().SetParent(&parent->transform(), true);
  // Centred well left of the view (the field of view reaches about 3 m to the side at 5 m), but
  // stretched 40 m along its turned X axis so that one end reaches in.
  auto* reaching = AddBox("Reaching", {-12, 0, 5}, {&m});
  reaching->transform().SetLocalScale(Vector3(40, 1, 1));
  reaching->transform().SetRotation(glm::angleAxis(0.3f, Vector3(0, 1, 0)));
  auto* short_ = AddBox("Short", {-12, 0, 5}, {&m});
  short_->transform().SetRotation(glm::angleAxis(0.3f, Vector3(0, 1, 0)));
  parent->SetActive(false);
  engine.Step(0.02f);
  ASSERT_EQ(recorder->passes.size(), 2u);
  ASSERT_EQ(recorder->draws.size(), 2u);  // the reaching box, once per camera
  EXPECT_EQ(recorder->draws[0].camera, camera);
  EXPECT_EQ(recorder->draws[1].camera, second);
  EXPECT_EQ(renderer->lastFrameStats().culled, 2);  // the short box, by each camera
  parent->SetActive(true);
  engine.Step(0.02f);
  EXPECT_EQ(recorder->draws.size(), 4u);
  // A renderer on its way out is drawn no more, though its object stays until the frame's end.
  engine.Destroy(child);
  engine.Step(0.02f);
  EXPECT_EQ(recorder->draws.size(), 2u);
}

// A shared sphere or capsule a few pixels across is drawn with its coarse version (how few,
// the quality level says); a near one, a mesh of its own (it may have been edited) and other
// shapes are drawn as they are.
TEST_F(RendererTest, SmallRoundPartsFarAwayAreDrawnCoarse) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    float distance;  // 320x240 at 60 degrees: the unit sphere spans 360 / distance pixels
    bool coarse;
    int qualityLevel = QualitySettings::kLevelCount - 1;  // coarse up to 16 px; the lowest, 48 px
  };
  const std::shared_ptr<Mesh> sphere = Primitives::Shared(PrimitiveType::Sphere);
  const Case cases[] = {
      {"near sphere", sphere, 5, false},
      {"sphere of 26 px", sphere, 14, false},
      {"sphere of 12 px", sphere, 30, true},
      {"far capsule", Primitives::Shared(PrimitiveType::Capsule), 60, true},
      {"a sphere of its own", Primitives::Sphere(), 30, false},
      {"far cube", Primitives::Shared(PrimitiveType::Cube), 30, false},
      {"sphere of 26 px, lowest quality", sphere, 14, true, 0},
      {"sphere of 60 px, lowest quality", sphere, 6, false, 0},
  };
  Material m("lit");
  for (const Case& c : cases) {
    QualitySettings::SetQualityLevel(c.qualityLevel);
    GameObject* go = engine.CreateGameObject(c.name);
    go->transform().SetPosition({0, 0, c.distance});
    go->AddComponent<MeshFilter>()->SetSharedMesh(c.mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(&m);
    engine.Step(0.02f);
    ASSERT_EQ(recorder->draws.size(), 1u) << c.name;
    const Mesh* drawn = recorder->draws[0].mesh;
    EXPECT_EQ(drawn != c.mesh.get(), c.coarse) << c.name;
    if (c.coarse) {
      EXPECT_LT(drawn->vertexCount() * 4, c.mesh->vertexCount()) << c.name;
    }
    engine.Destroy(go);
    engine.Step(0.02f);
  }
  QualitySettings::Reset();
}

TEST_F(RendererTest, TransparentDrawsComeLastFarthestFirst) {
  Material nearGlass("unlit"), farGlass("unlit"), solid("lit");
  nearGlass.SetTransparent(true);
  farGlass.SetTransparent(true);
  AddBox("NearGlass", {0, 0, 3}, {&nearGlass});
  AddBox("FarGlass", {0, 0, 9}, {&farGlass});
  AddBox("Solid", {0, 0, 6}, {&solid});
  engine.Step(0.02f);
  ASSERT_EQ(recorder->draws.size(), 3u);
  EXPECT_EQ(recorder->draws[0].material, &solid);
  EXPECT_EQ(recorder->draws[1].material, &farGlass);
  EXPECT_EQ(recorder->draws[2].material, &nearGlass);
  EXPECT_TRUE(recorder->draws[2].transparent);
}

TEST_F(RendererTest, CamerasDrawByDepthThenOverlays) {
  auto* second = engine.CreateGameObject("Overlay Camera")->AddComponent<Camera>();
  second->depth = -1;
  second->clearColor = Color::red;
  std::vector<int> order;
  renderer->AddOverlayPass([&] { order.push_back(static_cast<int>(recorder->passes.size())); });
  engine.Step(0.02f);
  ASSERT_EQ(recorder->passes.size(), 2u);
  EXPECT_EQ(recorder->passes[0].camera, second);
  EXPECT_EQ(recorder->passes[1].camera, camera);
  EXPECT_EQ(order, std::vector<int>{2});
  EXPECT_EQ(recorder->overlayCount, 1);
}

TEST_F(RendererTest, OverlayPassMayRemoveItselfWhileRunning) {
  int runs = 0;
  uint64_t id = 0;
  id = renderer->AddOverlayPass([&] {
    ++runs;
    renderer->RemoveOverlayPass(id);
  });
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(runs, 1);
}

TEST_F(RendererTest, LightingPicksTheSunAndNearestPointLights) {
  QualitySettings::Reset();
  auto* sun = engine.CreateGameObject("Sun")->AddComponent<Light>();
  sun->shadows = LightShadows::Hard;
  sun->intensity = 2;
  for (int i = 0; i < 6; ++i) {
    auto* go = engine.CreateGameObject("Lamp");
    go->transform().SetPosition({0, 0, static_cast<float>(i * 10)});
    go->AddComponent<Light>()->type = LightType::Point;
  }
  engine.Step(0.02f);
  const LightingState& l = recorder->passes.at(0).lighting;
  EXPECT_TRUE(l.hasSun);
  EXPECT_TRUE(l.sunShadows);
  EXPECT_EQ(l.sunColor, Color(2, 2, 2, 2));
  EXPECT_EQ(l.pointCount, 4);
  for (int i = 0; i < 4; ++i) EXPECT_LE(l.points[static_cast<size_t>(i)].position.z, 30);

  QualitySettings::SetQualityLevel(0);
  engine.Step(0.02f);
  EXPECT_FALSE(recorder->passes.at(0).lighting.sunShadows);
  QualitySettings::Reset();
}

TEST_F(RendererTest, LinesNeedTwoPointsAndWarnOnBadIndices) {
  auto* line = engine.CreateGameObject("Rope")->AddComponent<LineRenderer>();
  line->SetPositionCount(1);
  engine.Step(0.02f);
  EXPECT_EQ(recorder->passes.at(0).lineCount, 0);
  log::LogCapture capture;
  line->SetPositionCount(2);
  line->SetPosition(2, {1, 1, 1});
  EXPECT_TRUE(capture.Contains("position index 2 is outside 0..1"));
  engine.Step(0.02f);
  EXPECT_EQ(recorder->passes.at(0).lineCount, 1);
}

TEST_F(RendererTest, DecalsSitJustOffTheSurfaceAndRecycleTheOldest) {
  DecalPool pool(2);
  pool.Spawn({0, 0, 0}, {0, 2, 0}, 1, nullptr);
  pool.Spawn({1, 0, 0}, {1, 0, 0}, 1, nullptr);
  EXPECT_EQ(pool.decals()[0].position, Vector3(0, 0.01f, 0));
  EXPECT_EQ(pool.decals()[1].position, Vector3(1.01f, 0, 0));
  const int slot = pool.Spawn({5, 0, 0}, {0, 1, 0}, 1, nullptr);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(pool.activeCount(), 2);
  renderer->decals().Spawn({0, 0, 5}, {0, 0, -1}, 1, nullptr);
  engine.Step(0.02f);
  EXPECT_EQ(recorder->passes.at(0).decalCount, 1);
}

TEST_F(RendererTest, HeadlessScreenshotHasTheRequestedSizeAndClearColour) {
  camera->clearColor = Color(1, 0, 0, 1);
  for (auto [w, h] : {std::pair{1024, 576}, std::pair{3, 7}}) {
    Result<PixelImage> shot = Screenshot::CaptureCamera(*camera, w, h);
    ASSERT_TRUE(shot.ok()) << shot.error();
    EXPECT_EQ(shot->width, w);
    EXPECT_EQ(shot->height, h);
    EXPECT_EQ(shot->pixels.size(), static_cast<size_t>(w * h * 3));
    EXPECT_EQ(shot->pixels[0], 255);
    EXPECT_EQ(shot->pixels[1], 0);
  }
  EXPECT_EQ(camera->targetTexture, nullptr);
  EXPECT_FALSE(Screenshot::CaptureCamera(*camera, 0, 10).ok());
}

}  // namespace
}  // namespace engine
