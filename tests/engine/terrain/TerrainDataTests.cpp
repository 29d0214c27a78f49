// Terrain data: loading and its checks, weight indexing, repainting, and which cell lies under a
// world point.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace engine {
namespace {

// `members` must hold at least one member, because the text before it already ends in a comma.
std::string TerrainJson(const std::string& members) {
  return R"({"$type": "engine.TerrainData", )" + members + "}";
}

const std::string kTwoLayers = R"("terrainLayers": [{"name": "Grass"}, {"name": "Dirt"}])";

TEST(TerrainDataTest, LoadsByAddressWithWeightsIndexedZThenXThenLayer) {
  // The content is read from the source tree, so that tree must be present when the test runs.
  AssetStore store(std::string(BONEBOX_SOURCE_DIR) + "/tests/engine/terrain/content");
  std::string error;
  TerrainData* data = store.Load<TerrainData>("Terrains/Meadow", &error);
  ASSERT_NE(data, nullptr) << error;
  EXPECT_EQ(data->alphamapResolution(), 2);
  EXPECT_EQ(data->alphamapWidth(), 2);
  EXPECT_EQ(data->alphamapHeight(), 2);
  ASSERT_EQ(data->alphamapLayers(), 2);
  EXPECT_EQ(data->terrainLayers()[1].name, "Dirt");
  EXPECT_EQ(data->terrainLayers()[1].diffuseTexture, "Textures/Dirt");
  EXPECT_EQ(data->size(), Vector3(20, 5, 10));
  EXPECT_FLOAT_EQ(data->Weight(0, 1, 0), 0.75f);  // row z = 0, column x = 1
  EXPECT_FLOAT_EQ(data->Weight(1, 0, 1), 0.5f);
  EXPECT_FLOAT_EQ(data->Weight(1, 1, 1), 1);
  const AlphamapWeights all = data->GetAlphamaps(0, 0, 2, 2);
  // This is the other layer of the cell whose layer 0 weighs 0.75 above. At and Weight take their
  // indices in the same order: z, x, layer.
  EXPECT_FLOAT_EQ(all.At(0, 1, 1), 0.25f);
}

TEST(TerrainDataTest, BadFilesAreLoadErrorsThatSayWhy) {
  struct Case {
    const char* what;
    std::string json;
    const char* message;
  };
  // The number of weights must be resolution x resolution x layers: a 2 x 2 map with two layers
  // needs 8, and a map with no layers needs none. A height of 0 is allowed, but width and length
  // must be positive.
  const Case cases[] = {
      {"too few weights", TerrainJson(R"("alphamapResolution": 2, )" + kTwoLayers + R"(, "alphamaps": [1, 0, 1, 0])"),
       "alphamaps holds 4 weights; 2 x 2 cells of 2 layers need 8"},
      {"weights without layers", TerrainJson(R"("alphamapResolution": 1, "alphamaps": [1])"),
       "alphamaps holds 1 weights; 1 x 1 cells of 0 layers need 0"},
      {"negative width", TerrainJson(R"("alphamapResolution": 1, "size": [-5, 1, 5], )" + kTwoLayers + R"(, "alphamaps": [1, 0])"),
       "width and length must be above 0"},
      {"negative height", TerrainJson(R"("alphamapResolution": 1, "size": [5, -1, 5], )" + kTwoLayers + R"(, "alphamaps": [1, 0])"),
       "height must not be negative"},
      {"zero length", TerrainJson(R"("alphamapResolution": 1, "size": [5, 1, 0], )" + kTwoLayers + R"(, "alphamaps": [1, 0])"),
       "width and length must be above 0"},
      {"no cells", TerrainJson(R"("alphamapResolution": 0)"), "alphamapResolution is 0"},
      {"huge map", TerrainJson(R"("alphamapResolution": 100000)"), "alphamapResolution is 100000"},
      {"weight above 1", TerrainJson(R"("alphamapResolution": 1, )" + kTwoLayers + R"(, "alphamaps": [1.5, 0])"),
       "alphamaps[0] is 1.5"},
      {"negative weight", TerrainJson(R"("alphamapResolution": 1, )" + kTwoLayers + R"(, "alphamaps": [1, -0.5])"),
       "alphamaps[1] is -0.5"},
      {"unknown field", TerrainJson(R"("alphamapResolution": 1, "heights": [])"), "heights"},
      {"another type", R"({"$type": "engine.Terrain"})", "not an asset"},
  };
  for (const Case& c : cases) {
    auto loaded = TerrainData::FromJson(c.json, "Bad.json");
    ASSERT_FALSE(loaded) << c.what;
    EXPECT_NE(loaded.error().find(c.message), std::string::npos) << c.what << ": " << loaded.error();
    // The message must also name the file, since the reason alone would not show which asset to
    // mend.
    EXPECT_NE(loaded.error().find("Bad.json"), std::string::npos) << c.what;
  }
}

TEST(TerrainDataTest, RepaintingChangesOnlyTheBlockAndRefusesBlocksThatDoNotFit) {
  // The map has 3 x 3 cells with two layers, hence 18 weights, all starting at 0.5 so that any
  // change stands out.
  auto made = TerrainData::Create(3, {{"Grass", ""}, {"Dirt", ""}}, Vector3(3, 1, 3), std::vector<float>(18, 0.5f));
  ASSERT_TRUE(made) << made.error();
  TerrainData& data = **made;
  AlphamapWeights block(2, 1, 2);  // two cells along X, one along Z
  block.At(0, 0, 0) = 1;
  block.At(0, 1, 1) = 1;
  // The position is given as x, then z, the reverse of the order in Weight. The block covers
  // columns 1 and 2 of row 2; entries not set in it are 0 and overwrite the old 0.5.
  ASSERT_TRUE(data.SetAlphamaps(1, 2, block));
  EXPECT_FLOAT_EQ(data.Weight(2, 1, 0), 1);
  EXPECT_FLOAT_EQ(data.Weight(2, 1, 1), 0);
  EXPECT_FLOAT_EQ(data.Weight(2, 2, 1), 1);
  // Column 0 of the same row and column 1 of the row before border the block and must keep their
  // weights.
  EXPECT_FLOAT_EQ(data.Weight(2, 0, 0), 0.5f);
  EXPECT_FLOAT_EQ(data.Weight(1, 1, 0), 0.5f);
  // Past the map's edge, or with another layer count: refused, nothing changes.
  EXPECT_FALSE(data.SetAlphamaps(2, 0, block));
  // The block has three layers where the map has two.
  EXPECT_FALSE(data.SetAlphamaps(0, 0, AlphamapWeights(1, 1, 3)));
  // The refused block at x = 2 would have covered columns 2 and 3 of row 0. Column 2 exists, so a
  // partial write would have left 1 here.
  EXPECT_FLOAT_EQ(data.Weight(0, 2, 0), 0.5f);
  // A block read past the edge is cut to the map.
  const AlphamapWeights corner = data.GetAlphamaps(2, 2, 5, 5);
  // Only the cell at x = 2, z = 2 lies inside the map, so the requested 5 x 5 shrinks to 1 x 1 and
  // holds the weight painted above.
  EXPECT_EQ(corner.width, 1);
  EXPECT_EQ(corner.height, 1);
  EXPECT_FLOAT_EQ(corner.At(0, 0, 1), 1);
}

TEST(TerrainDataTest, CodeBuiltDataGetsTheSameChecks) {
  // Four cells with one layer need four weights, and three are given.
  EXPECT_FALSE(TerrainData::Create(2, {{"Grass", ""}}, Vector3(1), std::vector<float>(3, 1)));
  EXPECT_FALSE(TerrainData::Create(1, {{"Grass", ""}}, Vector3(1, 1, -1), {1}));
  EXPECT_TRUE(TerrainData::Create(1, {}, Vector3(1, 0, 1), {}));  // a flat, unpainted terrain
}

TEST(TerrainTest, WorldPointsMapToCellsClampedAtTheEdges) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Converting NaN or an infinity to an integer is undefined in C++, so the mapping has to settle
  // such points before it truncates.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    // A point's offset from the terrain's corner is divided by the cell size and truncated. For
    // (17.5, 26) that is 7.5 / 5 = 1.5 and 6 / 2.5 = 2.4, giving cell (1, 2). The far edge gives
    // 20 / 5 = 4, which is clamped to 3.
    Vector3 point;
    AlphamapCell cell;
  };
  // A 4 x 4 map over 20 m (X) by 10 m (Z), its corner at (10, 0, 20): cells are 5 m by 2.5 m.
  const Case cases[] = {
      {{10, 0, 20}, {0, 0}},           // the corner
      {{17.5f, 0, 26}, {1, 2}},        // inside
      {{14.99f, 3, 22.49f}, {0, 0}},   // truncated, height ignored
      {{30, 0, 30}, {3, 3}},           // the far edge itself
      {{-100, 0, 1000}, {0, 3}},       // beyond two edges
      {{kNaN, 0, kInf}, {0, 3}},       // non-finite points stay on the map
      {{-kInf, 0, 21}, {0, 0}},
  };
  std::vector<float> weights(4 * 4, 1);
  auto made = TerrainData::Create(4, {{"Grass", ""}}, Vector3(20, 2, 10), weights);
  ASSERT_TRUE(made) << made.error();
  Engine engine;
  Terrain* terrain = engine.CreateGameObject("Ground")->AddComponent<Terrain>();
  terrain->transform().SetPosition(Vector3(10, 0, 20));
  // The terrain gets a plain pointer while `made` keeps ownership. Being declared before the
  // engine, `made` is destroyed after it, so the data outlives the terrain.
  terrain->SetTerrainData(made->get());
  for (const Case& c : cases) {
    const AlphamapCell cell = terrain->WorldToAlphamapCell(c.point);
    EXPECT_EQ(cell, c.cell) << c.point.x << ", " << c.point.z << " gave " << cell.x << ", " << cell.z;
  }
  terrain->SetTerrainData(nullptr);
  // Without data there is no map to index, so the point that gave (3, 3) above now gives a default
  // cell.
  EXPECT_EQ(terrain->WorldToAlphamapCell(Vector3(30, 0, 30)), AlphamapCell{});
}

}  // namespace
}  // namespace engine
