#pragma once
// Builds the skinned meshes of the gore kit from a character's own body pieces: every piece is
// copied in the pose it has now, bound rigidly to one bone of the character's bone list, one
// submesh per material, with flesh caps where a limb comes away. Bound to the bones as they stand
// at build time, the copy then follows whatever bones it is given later (the spare bones of a
// severed limb, or the body's own). Pieces of a limb already lost (its bone scaled to nothing) are
// left out: they show nothing.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace bonebox {

class StumpMesh {
 public:
  // `renderer` is the skinned renderer the mesh is for; `bones` the character's bone list.
  StumpMesh(const engine::SkinnedMeshRenderer& renderer, const std::vector<engine::Handle<engine::Transform>>& bones);

  // Every mesh piece hanging directly on bone `from` (objects that are not bones themselves),
  // bound to bone `to`.
  void AddPiecesOf(int from, int to);
  // A primitive at a world pose and scale, bound to bone `to`.
  void AddPrimitive(const std::shared_ptr<engine::Mesh>& mesh, const engine::Vector3& position,
                    const engine::Quaternion& rotation, const engine::Vector3& scale, engine::Material* material, int to);
  bool empty() const { return _vertices.empty(); }
  // Gives the renderer the mesh, its materials and the full bone list.
  void ApplyTo(engine::SkinnedMeshRenderer& renderer);

 private:
  void Add(const engine::Mesh& mesh, const glm::mat4& toWorld, engine::Material* material, int to);
  bool IsBone(const engine::Transform* t) const;
  static bool Collapsed(const glm::mat4& toWorld);

  glm::mat4 _worldToRenderer;
  const std::vector<engine::Handle<engine::Transform>>& _bones;
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Vector3> _normals;
  std::vector<engine::Vector2> _uv;
  std::vector<engine::BoneWeight> _weights;
  std::vector<engine::Material*> _materials;
  std::vector<std::vector<uint32_t>> _submeshes;
};

}  // namespace bonebox
