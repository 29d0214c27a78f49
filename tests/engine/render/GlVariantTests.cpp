// Keyword variants, the vehicle paint and multisampled targets, checked in pixels.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Primitives.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

class GlVariantTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip in the base SetUp returns only from that function. Without this check the next line
    // would use a camera that was not created.
    if (IsSkipped()) return;
    LookStraightAhead(1);
  }
};

TEST_F(GlVariantTest, GoreKeywordGlobalOrOnTheMaterialTintsTheSurfaceAndCompilesOnce) {
  Material flesh("unlit", Color::white);
  flesh.SetColor("_GoreColor", Color::red);
  Add("Flesh", Primitives::Quad(), {0, 0, 0}, {&flesh});
  // PixelAt returns a pointer into the image, so the shot is held in a variable for as long as the
  // pixel is read.
  const PixelImage plainShot = Shot(32, 32);
  const uint8_t* plain = PixelAt(plainShot, *camera, {0, 0, 0});
  EXPECT_EQ(plain[1], 255) << "without the keyword the gore colour is not used";

  QualitySettings::SetGlobalShaderKeyword("ADVANCED_GORE", true);
  PixelImage global = Shot(32, 32);
  // The count is taken after the first shot with the keyword on, so only a second compile of the
  // same variant could raise it.
  const int compiled = gl->compiledShaderVariants();
  PixelImage again = Shot(32, 32);
  EXPECT_EQ(gl->compiledShaderVariants(), compiled) << "a variant is compiled once and kept";
  for (const PixelImage* image : {&global, &again}) {
    const uint8_t* p = PixelAt(*image, *camera, {0, 0, 0});
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
  }

  // The global keyword goes off first, so the red below can come only from the keyword on the
  // material.
  QualitySettings::SetGlobalShaderKeyword("ADVANCED_GORE", false);
  flesh.EnableKeyword("ADVANCED_GORE");
  const PixelImage local = Shot(32, 32);
  EXPECT_EQ(PixelAt(local, *camera, {0, 0, 0})[1], 0);
}

TEST_F(GlVariantTest, VehiclePaintIsDarkenedWhereTheDentMaskIsBlack) {
  RenderSettings::SetAmbientLight(Color::white);  // no lights: the paint shows as it is
  Material paint("vehicle", Color(0.8f, 0.8f, 0.8f, 1));
  Material dented("vehicle", Color(0.8f, 0.8f, 0.8f, 1));
  dented.SetFloat("_DentDarkness", 0.75f);
  struct Panel {
    float x;
    Color mask;
    Material* material;
    int expected;
  };
  // Undamaged paint gives 0.8 * 255 = 204. A black mask halves that to 102 whatever its alpha, and
  // a darkness of 0.75 leaves a quarter, 51.
  const Panel panels[] = {
      {-0.75f, Color(1, 1, 1, 1), &paint, 204},     // intact
      {-0.25f, Color(0, 0, 0, 0), &paint, 102},     // dented, alpha 0
      {0.25f, Color(0, 0, 0, 1), &paint, 102},      // dented, alpha 1
      {0.75f, Color(0, 0, 0, 1), &dented, 51},      // a darker dent, set on the material
  };
  for (const Panel& panel : panels) {
    auto mesh = Primitives::Quad();
    mesh->SetColors(std::vector<Color>(mesh->vertexCount(), panel.mask));
    // The view is 2 units wide, so four panels of half a unit fill it edge to edge. In a 64 pixel
    // shot each is 16 pixels wide, and its centre is well clear of its neighbours.
    Add("Panel", mesh, {panel.x, 0, 0}, {panel.material})->transform().SetLocalScale({0.5f, 0.5f, 1});
  }
  const PixelImage image = Shot(64, 64);
  for (const Panel& panel : panels) {
    const uint8_t* p = PixelAt(image, *camera, {panel.x, 0, 0});
    EXPECT_NEAR(p[0], panel.expected, 2) << "panel at x = " << panel.x;
    EXPECT_EQ(p[0], p[2]) << "the mask darkens, it does not tint";
  }
}

// A diagonal edge, red over blue: single-sampled pixels are one or the other, multisampled ones
// along the edge are blends.
int BlendedPixels(const PixelImage& image) {
  int blended = 0;
  for (size_t i = 0; i < image.pixels.size(); i += static_cast<size_t>(image.channels)) {
    const uint8_t r = image.pixels[i];
    // Red alone tells the two apart: the blue background has 0 and the quad 255. A plain average
    // of four samples gives about 64, 128 or 191 on the edge, all inside these limits.
    if (r > 20 && r < 235) ++blended;
  }
  return blended;
}

TEST_F(GlVariantTest, MultisampledTargetsAreSmoothAndReadBackAtTheirSize) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (maxSamples < 4) GTEST_SKIP() << "the driver has no 4x multisampling";
  Material red("unlit", Color::red);
  Add("Edge", Primitives::Quad(), {0, 0, 0}, {&red})->transform().SetEulerAngles({0, 0, 30});
  // RenderCamera is called directly below, so one step first wakes the new objects.
  engine.Step(0.02f);
  for (int samples : {1, 4}) {
    RenderTexture target(37, 23);
    target.SetAntiAliasing(samples);
    camera->targetTexture = &target;
    renderer->RenderCamera(*camera);
    // The target is destroyed at the end of each pass through the loop, so the camera lets go of
    // it here. ReadPixels takes the target itself and does not need the camera.
    camera->targetTexture = nullptr;
    Result<PixelImage> image = renderer->backend().ReadPixels(&target, 4);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, 37);
    EXPECT_EQ(image->height, 23);
    EXPECT_EQ(image->pixels.size(), 37u * 23u * 4u);
    if (samples == 1) {
      EXPECT_EQ(BlendedPixels(*image), 0);
    } else {
      EXPECT_GT(BlendedPixels(*image), 10);
    }
  }
}

// Unlike the test above, no sample count is set here: the shot has to take it from the quality
// level.
TEST_F(GlVariantTest, ScreenshotsAreSmoothOnlyAtQualityLevelsWithMultisampling) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (maxSamples < QualitySettings::antiAliasing()) GTEST_SKIP() << "the driver has too few samples";
  Material red("unlit", Color::red);
  Add("Edge", Primitives::Quad(), {0, 0, 0}, {&red})->transform().SetEulerAngles({0, 0, 30});
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(BlendedPixels(Shot(32, 32)), 0);
  QualitySettings::SetQualityLevel(3);
  EXPECT_GT(BlendedPixels(Shot(32, 32)), 10);
}

}  // namespace
}  // namespace engine
