#pragma once
// Draws a mesh deformed by bones. The shared mesh stays in bind pose; each frame the renderer
// fills this component's bone palette (bone.localToWorld x bindpose per bone) and the GPU skins
// the vertices with it:
//   v' = sum_i w_i * palette[bone_i] * v.
// A bone scaled to zero collapses its part; normals go through each bone's adjugate, which stays
// finite when the matrix is singular, so no NaN reaches the shader. A destroyed bone leaves its
// vertices where the renderer's own transform puts them.
//
// CPU users (painting, picking) read `DrawMesh()`: the same pose skinned on the CPU into a
// world-space copy, made on the first call after each `PrepareForDraw`.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/BonePalette.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class SkinnedMeshRenderer : public RendererComponent {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return _sharedMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  const std::vector<Handle<Transform>>& bones() const { return _bones; }
  void SetBones(std::vector<Handle<Transform>> bones) { _bones = std::move(bones); }
  Transform* rootBone() const { return _rootBone.Get(); }
  void SetRootBone(Transform* bone) { _rootBone = bone; }

  // True when the shared mesh has bone weights and there are bones: drawn through the palette.
  bool isSkinned() const;

  // The current pose in world space, skinned on the CPU (null without a shared mesh).
  const Mesh* DrawMesh() const override;
  // Fills the palette from the bones' current matrices.
  void PrepareForDraw() override;
  RenderSource renderSource() const override;
  // The union of each bone's bind-pose box moved by its palette matrix: it holds every skinned
  // vertex, since a skinned vertex is a weighted mean of points inside those boxes.
  Bounds bounds() const override;

  template <class L>
  static void DeclareFields(L& f) {
    RendererComponent::DeclareFields(f);
    f.Field("bones", &SkinnedMeshRenderer::_bones);
    f.Field("rootBone", &SkinnedMeshRenderer::_rootBone);
  }

 private:
  void RebuildBoneBoxes();
  void Bake() const;

  std::shared_ptr<Mesh> _sharedMesh;
  std::vector<Handle<Transform>> _bones;
  Handle<Transform> _rootBone;
  BonePalette _palette;
  // Per palette slot, the bind-pose box of the vertices it moves (empty slots have none).
  std::vector<Bounds> _boneBoxes;
  std::vector<bool> _boneUsed;
  uint64_t _boxesMeshVersion = 0;
  // The CPU copy, with the palette version it was skinned from.
  mutable std::unique_ptr<Mesh> _baked;
  mutable uint64_t _bakedVersion = 0;
  mutable uint64_t _bakedSourceVersion = 0;
  mutable std::vector<Vector3> _positions;
  mutable std::vector<Vector3> _normals;
};

}  // namespace engine
