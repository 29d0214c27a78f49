/*
 * Sizes the bone palette and skins single vertices on the CPU, blending up to four bones by
 * weight; both skinning methods resolve bones through Slot, so a bad index lands on the fallback
 * matrix.
 */
#include "engine/render/BonePalette.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"

namespace engine {

glm::mat3 AdjugateNormalMatrix(const glm::mat4& m) {
  const glm::mat3 a(m);
  // The cross products are the cofactor columns: a scale of (2, 1, 1) gives the diagonal (1, 2,
  // 2).
  return glm::mat3(glm::cross(a[1], a[2]), glm::cross(a[2], a[0]), glm::cross(a[0], a[1]));
}

void BonePalette::Resize(int bones) {
  _matrices.resize(static_cast<size_t>(std::clamp(bones, 0, kMaxBones)) + 1, glm::mat4(1));
}

Vector3 BonePalette::SkinPosition(const BoneWeight& weights, const Vector3& position) const {
  Vector3 p(0);
  for (size_t k = 0; k < 4; ++k) {
    const float w = weights.weight[k];
    if (w == 0) continue;
    const glm::mat4& m = _matrices[static_cast<size_t>(Slot(weights.boneIndex[k]))];
    p += w * Vector3(m * Vector4(position, 1));
  }
  return p;
}

Vector3 BonePalette::SkinNormal(const BoneWeight& weights, const Vector3& normal) const {
  Vector3 n(0);
  for (size_t k = 0; k < 4; ++k) {
    const float w = weights.weight[k];
    if (w == 0) continue;
    n += w * (AdjugateNormalMatrix(_matrices[static_cast<size_t>(Slot(weights.boneIndex[k]))]) * normal);
  }
  return n;
}

}  // namespace engine
