// Materials that follow a terrain's painted layers: shares at a point, the primary material,
// missing layers and materials, the cached weights, and a ray hit that plays each share.
#include <numeric>

#include "engine/terrain/Terrain.h"
#include "game/effects/core/ThudraTerrain.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"
#include "tests/game/support/RecordingEffectsFixture.h"

namespace bonebox::test {
namespace {

class TerrainTest : public RecordingEffectsFixture {
 protected:
  // Terrain data of `res` × `res` cells over 10 m × 10 m, `weights` in [z][x][layer] order.
  engine::TerrainData* Data(int res, int layers, std::vector<float> weights) {
    std::vector<engine::TerrainLayer> named;
    for (int i = 0; i < layers; ++i) named.push_back({"Layer " + std::to_string(i), ""});
    auto made = engine::TerrainData::Create(res, std::move(named), engine::Vector3(10, 1, 10), std::move(weights));
    EXPECT_TRUE(made) << made.error();
    return made ? Own(std::move(made).value()) : nullptr;
  }
  // One cell painted with `weights`.
  engine::TerrainData* OneCell(std::vector<float> weights) {
    const int layers = static_cast<int>(weights.size());
    return Data(1, layers, std::move(weights));
  }
  // A terrain object at the origin with its Thudra object; the Thudra object finds the terrain
  // on its own object.
  ThudraTerrain* Ground(engine::TerrainData* data, std::vector<ThudraMaterialBase*> materials) {
    engine::GameObject* o = engine.CreateGameObject("Ground");
    o->AddComponent<engine::Terrain>()->SetTerrainData(data);
    auto* thudra = o->AddComponent<ThudraTerrain>();
    thudra->SetTerrainMaterials(std::move(materials));
    thudra->RefreshCachedAlphamaps();  // the materials came after set-up
    return thudra;
  }
  std::vector<ThudraMaterialComposition> Composition(ThudraTerrain& t, engine::Vector3 point, size_t length, int& n) {
    std::vector<ThudraMaterialComposition> out(length, ThudraMaterialComposition());
    n = t.GetMaterialCompositionNonAlloc(point, out);
    return out;
  }
};

TEST_F(TerrainTest, TwoLayersOfOneMaterialMergeIntoOneFullShare) {
  ThudraMaterial* grass = Material({});
  ThudraTerrain* t = Ground(OneCell({0.5f, 0.5f}), {grass, grass});
  int n = 0;
  const auto out = Composition(*t, engine::Vector3(5, 0, 5), 8, n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(out[0].Material, grass);
  EXPECT_FLOAT_EQ(out[0].CompositionValue, 1);
  EXPECT_EQ(out[1].Material, nullptr);  // the merged layer's entry stays empty and sorts last
  EXPECT_FLOAT_EQ(out[1].CompositionValue, 0);
}

TEST_F(TerrainTest, TenLayersIntoEightEntriesAreNormalisedByTheFirstEightWeights) {
  std::vector<ThudraMaterialBase*> materials;
  for (int i = 0; i < 10; ++i) materials.push_back(Material({}));
  // Layer i weighs (i + 1) / 55, so the first eight sum to 36 / 55.
  std::vector<float> weights(10);
  for (int i = 0; i < 10; ++i) weights[static_cast<size_t>(i)] = static_cast<float>(i + 1) / 55.0f;
  ThudraTerrain* t = Ground(OneCell(weights), materials);
  int n = 0;
  const auto out = Composition(*t, engine::Vector3(1, 0, 1), 8, n);
  ASSERT_EQ(n, 8);
  // Greatest first: layers 9 (10/36) and 8 (9/36) lead; shares are clamped to 1.
  EXPECT_EQ(out[0].Material, materials[9]);
  EXPECT_FLOAT_EQ(out[0].CompositionValue, 10.0f / 36.0f);
  EXPECT_EQ(out[1].Material, materials[8]);
  EXPECT_FLOAT_EQ(out[1].CompositionValue, 9.0f / 36.0f);
  EXPECT_EQ(out[7].Material, materials[2]);
  EXPECT_FLOAT_EQ(out[7].CompositionValue, 3.0f / 36.0f);
}

TEST_F(TerrainTest, PointsOffTheTerrainReadTheNearestEdgeCell) {
  ThudraMaterial* grass = Material({});
  ThudraMaterial* dirt = Material({});
  // 2 × 2 cells of 5 m: grass on row z = 0, dirt on row z = 1; column x = 1 leans the other way.
  ThudraTerrain* t = Ground(Data(2, 2, {1, 0, 0.4f, 0.6f, 0, 1, 0.6f, 0.4f}), {grass, dirt});
  struct Case {
    engine::Vector3 point;
    IThudraMaterial* primary;
  };
  const Case cases[] = {
      {{2, 0, 2}, grass},     // cell (0, 0)
      {{7, 0, 2}, dirt},      // cell (1, 0)
      {{-50, 0, -3}, grass},  // beyond the corner: cell (0, 0)
      {{2, 0, 40}, dirt},     // beyond the far side: row z = 1
      {{40, 0, 40}, grass},   // beyond the far corner: cell (1, 1)
  };
  for (const Case& c : cases) EXPECT_EQ(t->GetPrimaryMaterial(c.point), c.primary) << c.point.x << ", " << c.point.z;
}

TEST_F(TerrainTest, AnUnpaintedCellHasNoPrimaryMaterialAndNoShare) {
  ThudraTerrain* t = Ground(OneCell({0, 0}), {Material({}), Material({})});
  EXPECT_EQ(t->GetPrimaryMaterial(engine::Vector3(1)), nullptr);
  int n = 0;
  const auto out = Composition(*t, engine::Vector3(1), 8, n);
  ASSERT_EQ(n, 2);
  for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)].CompositionValue, 0);
}

TEST_F(TerrainTest, LayersPastTheMaterialListHaveNoMaterialAndTheListIsChecked) {
  ThudraMaterial* grass = Material({});
  // Three layers, two materials: the third layer (the heaviest here) has none.
  ThudraTerrain* t = Ground(OneCell({0.2f, 0.1f, 0.7f}), {grass, Material({})});
  EXPECT_EQ(logs.Count("ThudraTerrain Ground has 2 materials for 3 terrain layers; the layers past the list have no material."),
            1u);
  EXPECT_EQ(t->GetPrimaryMaterial(engine::Vector3(1)), nullptr);
  int n = 0;
  const auto out = Composition(*t, engine::Vector3(1), 8, n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(out[0].Material, nullptr);  // callers skip it; its weight still counts in the total
  EXPECT_FLOAT_EQ(out[0].CompositionValue, 0.7f);
  EXPECT_EQ(out[1].Material, grass);
  EXPECT_FLOAT_EQ(out[1].CompositionValue, 0.2f);
  // An empty entry and an unused extra entry are reported too.
  t->SetTerrainMaterials({grass, nullptr, grass, grass});
  logs.Clear();
  t->RefreshCachedAlphamaps();
  EXPECT_TRUE(logs.Contains("has no material for terrain layer 1 (\"Layer 1\")"));
  EXPECT_TRUE(logs.Contains("has 4 materials for 3 terrain layers; the extra materials are never used."));
  t->SyncTerrainLayersAndMaterialsList();
  EXPECT_EQ(t->TerrainMaterials().size(), 3u);
}

TEST_F(TerrainTest, RepaintingShowsOnlyAfterTheWeightsAreCopiedAgain) {
  ThudraMaterial* grass = Material({});
  ThudraMaterial* dirt = Material({});
  engine::TerrainData* data = OneCell({1, 0});
  ThudraTerrain* t = Ground(data, {grass, dirt});
  engine::AlphamapWeights muddy(1, 1, 2);
  muddy.At(0, 0, 1) = 1;
  ASSERT_TRUE(data->SetAlphamaps(0, 0, muddy));
  EXPECT_EQ(t->GetPrimaryMaterial(engine::Vector3(1)), grass);
  t->RefreshCachedAlphamaps();
  EXPECT_EQ(t->GetPrimaryMaterial(engine::Vector3(1)), dirt);
}

TEST_F(TerrainTest, WithoutTerrainDataEveryQueryIsOneErrorAndAnEmptyAnswer) {
  engine::GameObject* o = engine.CreateGameObject("Bare");
  auto* terrain = o->AddComponent<engine::Terrain>();
  auto* t = o->AddComponent<ThudraTerrain>();
  ThudraMaterial* grass = Material({});
  t->SetTerrainMaterials({grass});
  int n = -1;
  Composition(*t, engine::Vector3(0), 8, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(t->GetPrimaryMaterial(engine::Vector3(0)), nullptr);
  t->SyncTerrainLayersAndMaterialsList();
  t->RefreshCachedAlphamaps();
  EXPECT_EQ(logs.Count("Cannot get material composition for ThudraTerrain Bare because it has no TerrainData."), 1u);
  EXPECT_EQ(logs.Count("Cannot get primary material for ThudraTerrain Bare because it has no TerrainData."), 1u);
  EXPECT_EQ(logs.Count("Cannot sync terrain layers and materials for ThudraTerrain Bare because it has no TerrainData."), 1u);
  EXPECT_EQ(logs.Count("Cannot refresh cached alphamaps for ThudraTerrain Bare because it has no TerrainData."), 1u);
  EXPECT_EQ(t->TerrainMaterials().size(), 1u);
  EXPECT_EQ(t->GetPrimaryMaterial(), grass);  // the first entry, whatever the data
  // Data given to the terrain later is copied on first use.
  terrain->SetTerrainData(OneCell({1}));
  EXPECT_EQ(t->GetPrimaryMaterial(engine::Vector3(0)), grass);
}

TEST_F(TerrainTest, ARayHitOnPaintedGroundPlaysEachMaterialWithItsShare) {
  RecordingInteraction* onGrass = Recorder();
  RecordingInteraction* onDirt = Recorder();
  ThudraTerrain* t = Ground(OneCell({0.75f, 0.25f}), {Material({onGrass}), Material({onDirt})});
  InteractionData shot = Hit(20);
  shot.Point = engine::Vector3(3, 0, 4);
  ThudraRaycastTrigger::Trigger(shot, t, 0, true);
  ASSERT_EQ(onGrass->seen.size(), 1u);
  ASSERT_EQ(onDirt->seen.size(), 1u);
  EXPECT_FLOAT_EQ(onGrass->seen[0].CompositionValue, 0.75f);
  EXPECT_FLOAT_EQ(onDirt->seen[0].CompositionValue, 0.25f);
}

}  // namespace
}  // namespace bonebox::test
