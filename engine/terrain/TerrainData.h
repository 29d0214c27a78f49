#pragma once
// A terrain's painted surface as data: a square weight map of `alphamapResolution` cells per side
// with one weight per terrain layer in every cell, the layers themselves, and the terrain's size
// in metres (X across, Y height, Z along). Where the terrain stands comes from the Terrain
// component that holds it.
//
// Loaded from JSON ("$type": "engine.TerrainData") with "alphamapResolution", "size",
// "terrainLayers" and "alphamaps" (every weight, [z][x][layer] row-major). A file whose weights do
// not match the resolution and layers, or whose sizes are negative, fails to load with a message
// naming the file and the fault.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"
#include "engine/math/Types.h"
#include "engine/terrain/AlphamapCell.h"
#include "engine/terrain/AlphamapWeights.h"
#include "engine/terrain/TerrainLayer.h"

namespace engine {

class TerrainData : public Asset {
 public:
  // Caps what a file may ask for: 4096² cells of 32 layers is already far beyond any real map.
  static constexpr int kMaxAlphamapResolution = 4096;
  static constexpr int kMaxLayers = 32;

  // Builds terrain data in code; the same checks as a file.
  static Result<std::unique_ptr<TerrainData>> Create(int alphamapResolution, std::vector<TerrainLayer> layers,
                                                     const Vector3& size, std::vector<float> weights);
  // Reads terrain data from JSON text; `file` names it in errors.
  static Result<std::unique_ptr<TerrainData>> FromJson(const std::string& text, const std::string& file);

  int alphamapResolution() const { return _alphamapResolution; }
  int alphamapWidth() const { return _alphamapResolution; }
  int alphamapHeight() const { return _alphamapResolution; }
  int alphamapLayers() const { return static_cast<int>(_terrainLayers.size()); }
  const std::vector<TerrainLayer>& terrainLayers() const { return _terrainLayers; }
  const Vector3& size() const { return _size; }

  // The weight of one layer in one cell.
  float Weight(int z, int x, int layer) const;
  // A copy of the weights of `width` × `height` cells from cell (x, z); the block is cut to the map.
  AlphamapWeights GetAlphamaps(int x, int z, int width, int height) const;
  // Repaints the cells of `block` from cell (x, z). A block with another layer count, or one that
  // does not fit the map, or weights outside 0..1, is refused and nothing changes.
  Status SetAlphamaps(int x, int z, const AlphamapWeights& block);

  // Everything a loaded file must satisfy; the message says what is wrong.
  Status Validate() const;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("alphamapResolution", &TerrainData::_alphamapResolution);
    f.Field("size", &TerrainData::_size);
    f.Field("terrainLayers", &TerrainData::_terrainLayers);
    f.Field("alphamaps", &TerrainData::_alphamaps);
  }

 private:
  int _alphamapResolution = 0;
  Vector3 _size{1};
  std::vector<TerrainLayer> _terrainLayers;
  std::vector<float> _alphamaps;
};

}  // namespace engine
