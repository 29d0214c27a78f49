/*
 * Checks materials, the private copy a renderer makes of one, and the quality settings, all
 * without a window or GL context. Material properties and keywords are looked up by name, while
 * the shader and the transparency setting decide the render queue. The quality settings are static
 * and outlive a test, so the tests that change them call Reset first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/serialization/TypeInfo.h"

namespace engine {
namespace {

TEST(MaterialTest, PropertiesByNameWithDefaults) {
  Material m("unlit", Color::red);
  EXPECT_EQ(m.color(), Color::red);
  // Reading a property that was not set gives a default, white for a colour and 0 for a float,
  // rather than an error.
  EXPECT_EQ(m.GetColor("_Tint"), Color::white);
  EXPECT_EQ(m.GetFloat("_CollapsePoint"), 0);
  m.SetFloat("_CollapsePoint", 0.5f);
  m.SetVector("_ScreenPos", Vector4(1, 2, 3, 4));
  EXPECT_EQ(m.GetFloat("_CollapsePoint"), 0.5f);
  EXPECT_EQ(m.GetVector("_ScreenPos"), Vector4(1, 2, 3, 4));
  EXPECT_TRUE(m.HasProperty("_ScreenPos"));
  EXPECT_FALSE(m.HasProperty("_MainTex"));
}

TEST(MaterialTest, QueueFollowsShaderAndTransparency) {
  EXPECT_EQ(Material("lit").renderQueue(), RenderQueue::Geometry);
  EXPECT_TRUE(Material("particle").transparent());
  Material m("lit");
  m.SetTransparent(true);
  EXPECT_EQ(m.renderQueue(), RenderQueue::Transparent);
  // An explicit queue overrides the earlier SetTransparent(true), and transparent() follows it.
  m.SetRenderQueue(2100);
  EXPECT_FALSE(m.transparent());
}

TEST(MaterialTest, UnknownShaderFallsBackToLit) {
  // The message is logged while the material is constructed, so the capture has to exist before
  // it.
  log::LogCapture capture;
  Material m("sparkly");
  EXPECT_EQ(m.shader(), "lit");
  EXPECT_TRUE(capture.Contains("unknown shader 'sparkly'"));
}

TEST(MaterialTest, KeywordsAndGlobalKeywords) {
  Material m("lit");
  m.EnableKeyword("DENTS");
  // Enabling twice keeps one entry, so a single disable is enough to turn the keyword off; enables
  // are not counted.
  m.EnableKeyword("DENTS");
  EXPECT_EQ(m.keywords().size(), 1u);
  m.DisableKeyword("DENTS");
  EXPECT_FALSE(m.IsKeywordEnabled("DENTS"));

  QualitySettings::Reset();
  QualitySettings::SetGlobalShaderKeyword("ADVANCED_GORE", true);
  EXPECT_TRUE(QualitySettings::IsGlobalShaderKeywordEnabled("ADVANCED_GORE"));
  QualitySettings::SetGlobalShaderKeyword("ADVANCED_GORE", false);
  EXPECT_FALSE(QualitySettings::IsGlobalShaderKeywordEnabled("ADVANCED_GORE"));
}

TEST(MaterialTest, IsRegisteredAsAnAsset) {
  EXPECT_NE(TypeRegistry::Instance().FindByName("engine.Material"), nullptr);
}

TEST(RendererMaterialTest, InstanceIsMadeOnceAndLeavesTheSharedMaterialAlone) {
  Engine engine;
  Material shared("lit", Color::white);
  auto* go = engine.CreateGameObject("Box");
  go->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(&shared);
  // The first call to material() copies the shared material and puts the copy in the renderer's
  // slot. That is why sharedMaterial() returns the copy afterwards, while the original stays
  // white.
  Material* instance = r->material();
  instance->SetColor(Color::red);
  EXPECT_EQ(r->material(), instance);
  EXPECT_EQ(shared.color(), Color::white);
  EXPECT_EQ(r->sharedMaterial(), instance);
}

TEST(QualityTest, LevelsDriveShadowsAndBudget) {
  QualitySettings::Reset();
  // A level past the end is clamped, so 9 becomes 3, the highest.
  QualitySettings::SetQualityLevel(9);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
  EXPECT_LT(QualitySettings::particleBudget(), 1000);
  // A rate of 0 is stored as -1, while 300 is kept as given.
  QualitySettings::SetTargetFrameRate(0);
  EXPECT_EQ(QualitySettings::targetFrameRate(), -1);
  QualitySettings::SetTargetFrameRate(300);
  EXPECT_EQ(QualitySettings::targetFrameRate(), 300);
  QualitySettings::Reset();
}

}  // namespace
}  // namespace engine
