/*
 * Turns bone transforms into a matrix palette and derives the rest from it: the back end's draw
 * source, the world bounds and a CPU-skinned copy of the mesh. PrepareForDraw has to run first,
 * since it fills the palette and refreshes the per-slot boxes that bounds reads. Version numbers
 * decide what is stale: the boxes follow the mesh, while the CPU copy follows the palette and is
 * made only when DrawMesh asks.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _sharedMesh = std::move(mesh);
  // Bake compares version numbers alone, which two different meshes may share, so the old mesh's
  // copy is dropped outright.
  _baked.reset();
  _boxesMeshVersion = 0;
  _palette.Touch();
}

bool SkinnedMeshRenderer::isSkinned() const {
  return _sharedMesh && !_bones.empty() && _sharedMesh->boneWeights().size() == _sharedMesh->vertexCount();
}

void SkinnedMeshRenderer::PrepareForDraw() {
  if (!_sharedMesh) return;
  const auto& bindposes = _sharedMesh->bindposes();
  const glm::mat4& self = transform().localToWorldMatrix();
  _palette.Resize(static_cast<int>(_bones.size()));
  for (int i = 0; i < _palette.boneCount(); ++i) {
    const Transform* bone = _bones[static_cast<size_t>(i)].Get();
    const glm::mat4 bind = static_cast<size_t>(i) < bindposes.size() ? bindposes[static_cast<size_t>(i)] : glm::mat4(1);
    // A bone that is gone uses the renderer's matrix without a bindpose, because the vertices are
    // already in mesh space. A bone beyond the bindpose list gets identity for its bindpose.
    _palette[i] = bone ? bone->localToWorldMatrix() * bind : self;
  }
  // One slot past the last bone holds the renderer's own matrix; RebuildBoneBoxes counts it too,
  // hence its boneCount + 1 slots.
  _palette[_palette.boneCount()] = self;
  _palette.Touch();
  if (_boxesMeshVersion != _sharedMesh->version() || _boneBoxes.size() != _palette.matrices().size()) RebuildBoneBoxes();
}

// Each vertex joins the box of every slot that has a nonzero weight on it, so one vertex can widen
// up to four boxes. The boxes are in bind pose, so moving bones does not make them stale.
void SkinnedMeshRenderer::RebuildBoneBoxes() {
  const auto& vertices = _sharedMesh->vertices();
  const auto& weights = _sharedMesh->boneWeights();
  const size_t slots = static_cast<size_t>(_palette.boneCount()) + 1;
  _boneBoxes.assign(slots, Bounds{});
  _boneUsed.assign(slots, false);
  const bool skinned = isSkinned();
  for (size_t v = 0; v < vertices.size(); ++v) {
    for (size_t k = 0; k < 4; ++k) {
      // Unskinned meshes move with the renderer, which is the fallback slot.
      const bool counts = skinned ? weights[v].weight[k] != 0 : k == 0;
      if (!counts) continue;
      const size_t slot = skinned ? static_cast<size_t>(_palette.Slot(weights[v].boneIndex[k])) : slots - 1;
      if (_boneUsed[slot]) {
        _boneBoxes[slot].Encapsulate(vertices[v]);
      } else {
        // The first vertex replaces the default box, so the box grows from a real point.
        _boneBoxes[slot] = Bounds{vertices[v], Vector3(0)};
        _boneUsed[slot] = true;
      }
    }
  }
  _boxesMeshVersion = _sharedMesh->version();
}

Bounds SkinnedMeshRenderer::bounds() const {
  bool any = false;
  Bounds world{transform().position(), Vector3(0)};
  const auto matrices = _palette.matrices();
  // Before the first PrepareForDraw (or after the bones changed count) the boxes do not match.
  if (_boneBoxes.size() != matrices.size() || !_sharedMesh || _boxesMeshVersion != _sharedMesh->version()) return world;
  for (size_t slot = 0; slot < matrices.size(); ++slot) {
    if (!_boneUsed[slot]) continue;
    const Bounds moved = TransformedBounds(matrices[slot], _boneBoxes[slot]);
    // The first moved box replaces the starting point; otherwise the renderer's position would be
    // included even when no vertex is near it.
    if (any) world.Encapsulate(moved);
    else world = moved;
    any = true;
  }
  return world;
}

RendererComponent::RenderSource SkinnedMeshRenderer::renderSource() const {
  if (!_sharedMesh) return {};
  if (!isSkinned()) return {_sharedMesh.get(), transform().localToWorldMatrix(), nullptr};
  return {_sharedMesh.get(), glm::mat4(1), &_palette};
}

const Mesh* SkinnedMeshRenderer::DrawMesh() const {
  if (!_sharedMesh) return nullptr;
  if (!_baked || _bakedVersion != _palette.version()) Bake();
  return _baked.get();
}

void SkinnedMeshRenderer::Bake() const {
  const Mesh& source = *_sharedMesh;
  // Cloning is needed only when the source changes; between poses just the positions and normals
  // are replaced.
  if (!_baked || _bakedSourceVersion != source.version()) {
    _baked = source.Clone();
    _bakedSourceVersion = source.version();
  }
  const auto& vertices = source.vertices();
  const auto& normals = source.normals();
  const auto& weights = source.boneWeights();
  _positions.resize(vertices.size());
  _normals.resize(normals.size());
  // A palette not yet filled for these bones would put every vertex at the origin.
  const bool prepared = _palette.boneCount() == std::min(static_cast<int>(_bones.size()), BonePalette::kMaxBones);
  const bool skinned = isSkinned() && prepared;
  const glm::mat4& self = transform().localToWorldMatrix();
  const glm::mat3 selfNormal = AdjugateNormalMatrix(self);
  for (size_t v = 0; v < vertices.size(); ++v) {
    _positions[v] = skinned ? _palette.SkinPosition(weights[v], vertices[v]) : Vector3(self * Vector4(vertices[v], 1));
    // Blended or scaled normals lose their unit length, so they are normalized after the
    // transform.
    if (!normals.empty())
      _normals[v] = math::Normalize(skinned ? _palette.SkinNormal(weights[v], normals[v]) : selfNormal * normals[v]);
  }
  // Swapped rather than copied: the copy's previous buffers become the next bake's scratch.
  _baked->SwapPositionsAndNormals(_positions, _normals);
  _baked->RecalculateBounds();
  _bakedVersion = _palette.version();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SkinnedMeshRenderer, "engine.SkinnedMeshRenderer")
