/*
 * Builds, checks, reads and repaints a terrain's weight map, kept as one flat array. Create fills
 * an object and passes it through Validate before handing it out. Weight, GetAlphamaps and
 * SetAlphamaps rely on what Validate establishes, above all that the array's length matches the
 * resolution and layer count, and they share AlphamapIndex so that reads and writes agree on the
 * layout.
 */
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/math/TextFormat.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_ASSET(engine::TerrainData, "engine.TerrainData")

namespace engine {
namespace {

bool IsWeight(float w) { return std::isfinite(w) && w >= 0 && w <= 1; }

}  // namespace

Result<std::unique_ptr<TerrainData>> TerrainData::Create(int alphamapResolution, std::vector<TerrainLayer> layers,
                                                         const Vector3& size, std::vector<float> weights) {
  auto data = std::make_unique<TerrainData>();
  data->_alphamapResolution = alphamapResolution;
  data->_terrainLayers = std::move(layers);
  data->_size = size;
  data->_alphamaps = std::move(weights);
  // Validate reads the finished object, so every field must be set first; on failure the object is
  // destroyed and only the message gets out.
  if (Status valid = data->Validate(); !valid) return Error{valid.error()};
  return data;
}

// The order matters: resolution and layer count are bounded before they are multiplied, and the
// array's length is settled before its values are scanned. The first failure is the one reported.
Status TerrainData::Validate() const {
  if (_alphamapResolution < 1 || _alphamapResolution > kMaxAlphamapResolution)
    return Error{"alphamapResolution is " + std::to_string(_alphamapResolution) + "; it must be between 1 and " +
                 std::to_string(kMaxAlphamapResolution)};
  if (_terrainLayers.size() > static_cast<size_t>(kMaxLayers))
    return Error{"there are " + std::to_string(_terrainLayers.size()) + " terrain layers; at most " +
                 std::to_string(kMaxLayers) + " are allowed"};
  for (int axis = 0; axis < 3; ++axis) {
    const float s = _size[axis];
    // Width and length divide every point's position: they must be above zero. A flat terrain
    // may have no height.
    const bool ok = std::isfinite(s) && (axis == 1 ? s >= 0 : s > 0);
    if (!ok)
      return Error{"size is (" + math::FormatFloat(_size.x) + ", " + math::FormatFloat(_size.y) + ", " +
                   math::FormatFloat(_size.z) + "); width and length must be above 0 and height must not be negative"};
  }
  // With the limits above, the largest count is 4096 × 4096 × 32 = 536,870,912. With no layers the
  // expected count is 0, so the weight array must be empty.
  const uint64_t cells = static_cast<uint64_t>(_alphamapResolution) * static_cast<uint64_t>(_alphamapResolution);
  const uint64_t expected = cells * _terrainLayers.size();
  if (_alphamaps.size() != expected)
    return Error{"alphamaps holds " + std::to_string(_alphamaps.size()) + " weights; " +
                 std::to_string(_alphamapResolution) + " x " + std::to_string(_alphamapResolution) + " cells of " +
                 std::to_string(_terrainLayers.size()) + " layers need " + std::to_string(expected)};
  for (size_t i = 0; i < _alphamaps.size(); ++i)
    if (!IsWeight(_alphamaps[i]))
      return Error{"alphamaps[" + std::to_string(i) + "] is " + math::FormatFloat(_alphamaps[i]) +
                   "; weights must be between 0 and 1"};
  return {};
}

float TerrainData::Weight(int z, int x, int layer) const {
  const int layers = alphamapLayers();
  assert(z >= 0 && z < _alphamapResolution && x >= 0 && x < _alphamapResolution && layer >= 0 && layer < layers);
  // With 4 cells to a side and 2 layers, z 1, x 2, layer 1 is at (1 × 4 + 2) × 2 + 1 = 13.
  return _alphamaps[AlphamapIndex(z, x, layer, _alphamapResolution, layers)];
}

AlphamapWeights TerrainData::GetAlphamaps(int x, int z, int width, int height) const {
  const int x0 = std::clamp(x, 0, _alphamapResolution);
  const int z0 = std::clamp(z, 0, _alphamapResolution);
  // The room left depends on the clamped start: on a 512-cell map, x 500 with width 20 gives 12
  // cells. A start at or past the far edge leaves 0, and the block comes back empty.
  const int w = std::clamp(width, 0, _alphamapResolution - x0);
  const int h = std::clamp(height, 0, _alphamapResolution - z0);
  AlphamapWeights block(w, h, alphamapLayers());
  for (int dz = 0; dz < h; ++dz)
    for (int dx = 0; dx < w; ++dx)
      for (int l = 0; l < block.layers; ++l) block.At(dz, dx, l) = Weight(z0 + dz, x0 + dx, l);
  return block;
}

Status TerrainData::SetAlphamaps(int x, int z, const AlphamapWeights& block) {
  if (block.layers != alphamapLayers())
    return Error{"the block has " + std::to_string(block.layers) + " layers; the terrain has " +
                 std::to_string(alphamapLayers())};
  if (block.values.size() != static_cast<size_t>(block.width) * static_cast<size_t>(block.height) *
                                 static_cast<size_t>(block.layers))
    return Error{"the block's weights do not match its size"};
  // Negative sizes are ruled out before the subtractions, and subtracting the block's size from
  // the resolution avoids the overflow that x + width could hit with a huge x.
  if (x < 0 || z < 0 || block.width < 0 || block.height < 0 || x > _alphamapResolution - block.width ||
      z > _alphamapResolution - block.height)
    return Error{"the block does not fit the " + std::to_string(_alphamapResolution) + " x " +
                 std::to_string(_alphamapResolution) + " weight map"};
  // The last check before the first write: a refused block must leave the map untouched, so
  // nothing may be stored earlier.
  if (!std::all_of(block.values.begin(), block.values.end(), IsWeight))
    return Error{"weights must be between 0 and 1"};
  const int layers = alphamapLayers();
  for (int dz = 0; dz < block.height; ++dz)
    for (int dx = 0; dx < block.width; ++dx)
      for (int l = 0; l < layers; ++l)
        _alphamaps[AlphamapIndex(z + dz, x + dx, l, _alphamapResolution, layers)] = block.At(dz, dx, l);
  return {};
}

}  // namespace engine
