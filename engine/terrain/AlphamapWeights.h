#pragma once
// A block of painted layer weights, indexed [z cell][x cell][layer] and stored row-major in that
// order, so one cell's layers sit side by side.
#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

// Where layer `layer` of cell (x, z) sits in weights stored [z][x][layer], `width` cells to a row.
inline size_t AlphamapIndex(int z, int x, int layer, int width, int layers) {
  return (static_cast<size_t>(z) * static_cast<size_t>(width) + static_cast<size_t>(x)) * static_cast<size_t>(layers) +
         static_cast<size_t>(layer);
}

struct AlphamapWeights {
  int width = 0;   // cells along X
  int height = 0;  // cells along Z
  int layers = 0;
  std::vector<float> values;

  AlphamapWeights() = default;
  AlphamapWeights(int w, int h, int l)
      : width(w), height(h), layers(l), values(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(l)) {}

  bool empty() const { return values.empty(); }
  size_t IndexOf(int z, int x, int layer) const {
    assert(z >= 0 && z < height && x >= 0 && x < width && layer >= 0 && layer < layers);
    return AlphamapIndex(z, x, layer, width, layers);
  }
  float At(int z, int x, int layer) const { return values[IndexOf(z, x, layer)]; }
  float& At(int z, int x, int layer) { return values[IndexOf(z, x, layer)]; }
};

}  // namespace engine
