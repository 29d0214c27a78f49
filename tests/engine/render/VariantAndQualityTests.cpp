// Which shader variant and lighting the renderer asks for, as the recording back end sees it.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderVariant.h"

namespace engine {
namespace {

// Each case asks for the same keywords and expects the program to drop those it does not read, so
// that materials differing just in an unread keyword share a variant. Decal and outline both map
// to Unlit, which drops SHADOWS_SOFT; Vehicle drops ADVANCED_GORE.
TEST(ShaderVariantTest, ProgramsKeepOnlyTheKeywordsTheyRead) {
  const uint32_t all = KeywordBit("SKINNED") | KeywordBit("SHADOWS_SOFT") | KeywordBit("ADVANCED_GORE");
  struct Case {
    const char* shader;
    ShaderProgram program;
    std::vector<std::string_view> kept;
  };
  const Case cases[] = {
      {"lit", ShaderProgram::Lit, {"SKINNED", "SHADOWS_SOFT", "ADVANCED_GORE"}},
      {"decal", ShaderProgram::Unlit, {"SKINNED", "ADVANCED_GORE"}},
      {"outline", ShaderProgram::Unlit, {"SKINNED", "ADVANCED_GORE"}},
      {"vehicle", ShaderProgram::Vehicle, {"SKINNED", "SHADOWS_SOFT"}},
  };
  for (const Case& c : cases) {
    Material m(c.shader);
    // An unknown keyword has no bit, so adding it must leave the mask as it was.
    const ShaderVariant v = SelectVariant(ProgramFor(&m), all | KeywordBit("SOMETHING_ELSE"));
    EXPECT_EQ(v.program, c.program) << c.shader;
    uint32_t expected = 0;
    for (std::string_view k : c.kept) expected |= KeywordBit(k);
    EXPECT_EQ(v.keywords, expected) << c.shader;
  }
  // A missing material falls back to the lit program.
  EXPECT_EQ(ProgramFor(nullptr), ShaderProgram::Lit);
  EXPECT_EQ(KeywordBit("SOMETHING_ELSE"), 0u);
  EXPECT_EQ(VariantDefines({ShaderProgram::Lit, KeywordBit("ADVANCED_GORE")}), "#define ADVANCED_GORE 1\n");
}

// Quality settings are shared by the whole process, so they are reset on both sides: before,
// against what an earlier test left, and after, for the next one.
class VariantRenderTest : public ::testing::Test, public test::HeadlessRender {
 protected:
  void SetUp() override { QualitySettings::Reset(); }
  void TearDown() override { QualitySettings::Reset(); }
};

TEST_F(VariantRenderTest, GlobalAndMaterialKeywordsReachTheDraw) {
  Material plain("lit"), gory("lit"), car("vehicle");
  gory.EnableKeyword("ADVANCED_GORE");
  // At 6 m, x from -2 to 2 lies well inside the view, so none of the boxes is culled. The draws
  // are then read by index in the order the boxes were added.
  AddBox("Plain", {-2, 0, 6}, {&plain});
  AddBox("Gory", {0, 0, 6}, {&gory});
  AddBox("Car", {2, 0, 6}, {&car});
  engine.Step(0.02f);
  ASSERT_EQ(recorder->draws.size(), 3u);
  EXPECT_FALSE(recorder->draws[0].variant.Has("ADVANCED_GORE"));
  EXPECT_TRUE(recorder->draws[1].variant.Has("ADVANCED_GORE"));

  // Now the plain material gets the keyword without having enabled it.
  QualitySettings::SetGlobalShaderKeyword("ADVANCED_GORE", true);
  engine.Step(0.02f);
  EXPECT_EQ(recorder->passes[0].globalKeywords, KeywordBit("ADVANCED_GORE"));
  EXPECT_TRUE(recorder->draws[0].variant.Has("ADVANCED_GORE"));
  EXPECT_FALSE(recorder->draws[2].variant.Has("ADVANCED_GORE")) << "the vehicle paint does not read it";
  EXPECT_EQ(recorder->draws[2].variant.program, ShaderProgram::Vehicle);
}

TEST_F(VariantRenderTest, ShadowsFollowTheQualityLevel) {
  auto* sun = engine.CreateGameObject("Sun")->AddComponent<Light>();
  sun->shadows = LightShadows::Soft;
  Material plain("lit");
  AddBox("Box", {0, 0, 6}, {&plain});
  struct Case {
    int level;
    bool shadows;
    bool soft;
    int resolution;
  };
  // The light asks for soft shadows throughout, and the level caps that: 0 gives none and no map,
  // 1 gives hard ones at 512, and 2 and 3 allow soft ones at larger sizes.
  const Case cases[] = {{0, false, false, 0}, {1, true, false, 512}, {2, true, true, 1024}, {3, true, true, 2048}};
  for (const Case& c : cases) {
    QualitySettings::SetQualityLevel(c.level);
    engine.Step(0.02f);
    const LightingState& l = recorder->passes[0].lighting;
    EXPECT_EQ(l.sunShadows, c.shadows) << "level " << c.level;
    EXPECT_EQ(l.softShadows, c.soft) << "level " << c.level;
    EXPECT_EQ(l.shadowResolution, c.resolution) << "level " << c.level;
    // The lighting state and the shader variant must agree, or the shader would filter differently
    // from what the pass set up.
    EXPECT_EQ(recorder->draws[0].variant.Has("SHADOWS_SOFT"), c.soft) << "level " << c.level;
  }
  // The loop ended at level 3, which allows soft shadows, so the light's own setting is what makes
  // them hard.
  sun->shadows = LightShadows::Hard;
  engine.Step(0.02f);
  EXPECT_FALSE(recorder->passes[0].lighting.softShadows) << "a hard light stays hard";
}

TEST_F(VariantRenderTest, ScreenshotTargetsTakeTheQualityLevelsSamples) {
  for (auto [level, samples] : {std::pair{0, 1}, std::pair{2, 2}, std::pair{3, 4}}) {
    QualitySettings::SetQualityLevel(level);
    // No engine step runs between captures, so the recorder is started afresh by hand; otherwise
    // passes would pile up and passes[0] would be that of the first level.
    recorder->BeginFrame();
    ASSERT_TRUE(Screenshot::CaptureCamera(*camera, 16, 9).ok());
    ASSERT_EQ(recorder->passes.size(), 1u);
    EXPECT_EQ(recorder->passes[0].antiAliasing, samples) << "level " << level;
  }
}

// A request takes the nearest supported count at or below it: 3 gives 2, 7 gives 4, and 64 stops
// at 8. Zero and negative requests give 1, which is also the default.
TEST(RenderTextureTest, SampleCountsRoundDownToWhatTargetsTake) {
  RenderTexture target(8, 8);
  EXPECT_EQ(target.antiAliasing(), 1);
  for (auto [asked, taken] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{2, 2}, std::pair{3, 2}, std::pair{4, 4},
                              std::pair{7, 4}, std::pair{8, 8}, std::pair{64, 8}}) {
    target.SetAntiAliasing(asked);
    EXPECT_EQ(target.antiAliasing(), taken) << asked;
  }
}

}  // namespace
}  // namespace engine
