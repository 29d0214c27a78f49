#include "engine/animation/BlendTreeWeights.h"

#include <algorithm>

namespace engine {

void ComputeBlendWeights2D(std::span<const Vector2> positions, const Vector2& point, std::span<float> weights) {
  const size_t n = positions.size();
  if (n == 0) return;
  float total = 0;
  for (size_t i = 0; i < n; ++i) {
    float w = 1;
    for (size_t j = 0; j < n && w > 0; ++j) {
      if (i == j) continue;
      const Vector2 edge = positions[j] - positions[i];
      const float len2 = glm::dot(edge, edge);
      if (len2 <= 1e-12f) continue;  // two children on one point share it
      w = std::min(w, std::clamp(1 - glm::dot(point - positions[i], edge) / len2, 0.0f, 1.0f));
    }
    weights[i] = w;
    total += w;
  }
  if (total <= 0) {
    // Outside every band (cannot happen with finite points, but keep the tree playing).
    std::fill(weights.begin(), weights.begin() + static_cast<long>(n), 0.0f);
    weights[0] = 1;
    return;
  }
  for (size_t i = 0; i < n; ++i) weights[i] /= total;
}

}  // namespace engine
