#pragma once
// Draws a mesh deformed by bones. The shared mesh stays in bind pose; each frame the vertices are
// skinned on the CPU into this renderer's own world-space copy:
//   v' = sum_i w_i * (bone_i.localToWorld * bindpose_i) * v.
// A bone scaled to zero collapses its part; normals use the adjugate of the bone matrix, which
// stays finite when the matrix is singular, so no NaN reaches the shader.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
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

  const Mesh* DrawMesh() const override;
  bool drawsInWorldSpace() const override { return true; }
  void PrepareForDraw() override;

  template <class L>
  static void DeclareFields(L& f) {
    RendererComponent::DeclareFields(f);
    f.Field("bones", &SkinnedMeshRenderer::_bones);
    f.Field("rootBone", &SkinnedMeshRenderer::_rootBone);
  }

 private:
  std::shared_ptr<Mesh> _sharedMesh;
  std::vector<Handle<Transform>> _bones;
  Handle<Transform> _rootBone;
  std::unique_ptr<Mesh> _skinned;
  std::vector<glm::mat4> _boneMatrices;  // reused every frame
  std::vector<Vector3> _positions;
  std::vector<Vector3> _normals;
};

}  // namespace engine
