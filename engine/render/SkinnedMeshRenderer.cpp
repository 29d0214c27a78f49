#include "engine/render/SkinnedMeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace engine {
namespace {

// The transpose of the inverse without the division by the determinant: same direction for
// normals, finite for every matrix.
glm::mat3 NormalMatrix(const glm::mat4& m) {
  const glm::mat3 a(m);
  return glm::mat3(glm::cross(a[1], a[2]), glm::cross(a[2], a[0]), glm::cross(a[0], a[1]));
}

}  // namespace

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _sharedMesh = std::move(mesh);
  _skinned.reset();
}

const Mesh* SkinnedMeshRenderer::DrawMesh() const { return _skinned ? _skinned.get() : nullptr; }

void SkinnedMeshRenderer::PrepareForDraw() {
  if (!_sharedMesh) return;
  const Mesh& source = *_sharedMesh;
  if (!_skinned) _skinned = source.Clone();

  const auto& bindposes = source.bindposes();
  _boneMatrices.resize(_bones.size());
  const glm::mat4& self = transform().localToWorldMatrix();
  for (size_t i = 0; i < _bones.size(); ++i) {
    const Transform* bone = _bones[i].Get();
    const glm::mat4 bind = i < bindposes.size() ? bindposes[i] : glm::mat4(1);
    // A destroyed bone leaves its vertices where the renderer's own transform puts them.
    _boneMatrices[i] = bone ? bone->localToWorldMatrix() * bind : self;
  }

  const auto& vertices = source.vertices();
  const auto& normals = source.normals();
  const auto& weights = source.boneWeights();
  _positions.resize(vertices.size());
  _normals.resize(normals.size());
  const bool skinned = weights.size() == vertices.size() && !_bones.empty();
  const glm::mat3 selfNormal = NormalMatrix(self);
  for (size_t v = 0; v < vertices.size(); ++v) {
    Vector3 p(0), n(0);
    if (skinned) {
      const BoneWeight& bw = weights[v];
      for (int k = 0; k < 4; ++k) {
        const float w = bw.weight[static_cast<size_t>(k)];
        const int index = bw.boneIndex[static_cast<size_t>(k)];
        if (w == 0 || index < 0 || static_cast<size_t>(index) >= _boneMatrices.size()) continue;
        const glm::mat4& m = _boneMatrices[static_cast<size_t>(index)];
        p += w * Vector3(m * glm::vec4(vertices[v], 1));
        if (!normals.empty()) n += w * (NormalMatrix(m) * normals[v]);
      }
    } else {
      p = Vector3(self * glm::vec4(vertices[v], 1));
      if (!normals.empty()) n = selfNormal * normals[v];
    }
    _positions[v] = p;
    if (!normals.empty()) _normals[v] = math::Normalize(n);
  }
  // Swapped rather than copied: the mesh's previous buffers become next frame's scratch.
  if (!_skinned->SwapPositionsAndNormals(_positions, _normals)) {
    // The shared mesh changed shape since the copy was made.
    _skinned = source.Clone();
    _skinned->SwapPositionsAndNormals(_positions, _normals);
  }
  _skinned->RecalculateBounds();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SkinnedMeshRenderer, "engine.SkinnedMeshRenderer")
