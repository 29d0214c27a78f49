/*
 * Merges rigid meshes into one skinned mesh with a submesh per material. AddPiecesOf and
 * AddPrimitive both end in Add, which bakes vertices into the renderer's space, and ApplyTo adds
 * the bind poses and hands the mesh over. Bones and renderer must not move between adding and
 * applying, or the vertices and bind poses disagree. ApplyTo moves the buffers out, so it comes
 * last.
 */
#include "game/combat/gore/StumpMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace bonebox {

StumpMesh::StumpMesh(const engine::SkinnedMeshRenderer& renderer, const std::vector<engine::Handle<engine::Transform>>& bones)
    : _worldToRenderer(glm::inverse(renderer.transform().localToWorldMatrix())), _bones(bones) {}

bool StumpMesh::Collapsed(const glm::mat4& toWorld) {
  // The determinant is the volume scale: a uniform scale of 0.001 gives 1e-9 and passes, 0.00001
  // gives 1e-15 and counts as collapsed. The absolute value lets mirrored transforms pass.
  return std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f;
}

bool StumpMesh::IsBone(const engine::Transform* t) const {
  return std::any_of(_bones.begin(), _bones.end(), [t](const auto& b) { return b.Get() == t; });
}

void StumpMesh::AddPiecesOf(int from, int to) {
  if (from < 0 || static_cast<size_t>(from) >= _bones.size()) return;
  engine::Transform* bone = _bones[static_cast<size_t>(from)].Get();
  if (!bone) return;
  for (engine::Transform* child : bone->children()) {
    // A child that is itself a bone is left out, so one call copies only the pieces hanging
    // directly on this bone and not those further down the limb.
    if (IsBone(child) || !child->gameObject().activeSelf()) continue;
    auto* filter = child->gameObject().GetComponent<engine::MeshFilter>();
    auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>();
    if (!filter || !filter->sharedMesh() || !renderer || !renderer->enabled()) continue;
    Add(*filter->sharedMesh(), child->localToWorldMatrix(), renderer->sharedMaterial(), to);
  }
}

void StumpMesh::AddPrimitive(const std::shared_ptr<engine::Mesh>& mesh, const engine::Vector3& position,
                             const engine::Quaternion& rotation, const engine::Vector3& scale, engine::Material* material,
                             int to) {
  if (!mesh) return;
  const glm::mat4 toWorld = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
  Add(*mesh, toWorld, material, to);
}

void StumpMesh::Add(const engine::Mesh& mesh, const glm::mat4& toWorld, engine::Material* material, int to) {
  // A piece on a limb that is already gone hangs on a bone scaled to nothing: it would show
  // nothing, and its normals and bind pose cannot be inverted.
  if (Collapsed(toWorld)) return;
  // Materials and submeshes share their index. Adding pieces with materials A, B, A gives two
  // submeshes, the third piece joining the first.
  auto slot = std::find(_materials.begin(), _materials.end(), material);
  if (slot == _materials.end()) {
    _materials.push_back(material);
    _submeshes.emplace_back();
    slot = _materials.end() - 1;
  }
  std::vector<uint32_t>& indices = _submeshes[static_cast<size_t>(slot - _materials.begin())];
  const glm::mat4 m = _worldToRenderer * toWorld;
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
  // Source indices start at 0 for each mesh: with 24 vertices already merged, index 5 becomes 29.
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  const auto& vertices = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  for (size_t v = 0; v < vertices.size(); ++v) {
    _vertices.push_back(engine::Vector3(m * engine::Vector4(vertices[v], 1)));
    // Missing normals and UVs get defaults, so these arrays stay as long as the vertex array.
    _normals.push_back(v < normals.size() ? glm::normalize(n * normals[v]) : engine::Vector3(0, 1, 0));
    _uv.push_back(v < uv.size() ? uv[v] : engine::Vector2(0));
    engine::BoneWeight w;
    // Full weight on a single bone moves the piece rigidly; the index refers to the bone list
    // ApplyTo sets.
    w.boneIndex = {to, 0, 0, 0};
    w.weight = {1, 0, 0, 0};
    _weights.push_back(w);
  }
  for (int s = 0; s < mesh.subMeshCount(); ++s)
    for (uint32_t index : mesh.GetTriangles(s)) indices.push_back(base + index);
}

void StumpMesh::ApplyTo(engine::SkinnedMeshRenderer& renderer) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(_vertices));
  mesh->SetNormals(std::move(_normals));
  mesh->SetUVs(std::move(_uv));
  mesh->SetBoneWeights(std::move(_weights));
  // Bound where the bones stand now, in the renderer's space.
  std::vector<glm::mat4> bindposes;
  // A bind pose takes a vertex from renderer space to world and then into its bone's space, so in
  // the current pose it shows exactly where it was added.
  const glm::mat4 rendererToWorld = glm::inverse(_worldToRenderer);
  // A collapsed bone carries no vertex (see Add): any finite bind pose will do for it.
  for (const auto& bone : _bones)
    bindposes.push_back(bone.Get() && !Collapsed(bone->localToWorldMatrix())
                            ? glm::inverse(bone->localToWorldMatrix()) * rendererToWorld
                            : glm::mat4(1));
  mesh->SetBindposes(std::move(bindposes));
  mesh->SetSubMeshCount(static_cast<int>(_submeshes.size()));
  for (size_t s = 0; s < _submeshes.size(); ++s) mesh->SetTriangles(std::move(_submeshes[s]), static_cast<int>(s));
  renderer.SetSharedMesh(std::move(mesh));
  // Same order as the submeshes, which pairs each with its material.
  renderer.SetSharedMaterials(_materials);
  renderer.SetBones(_bones);
}

}  // namespace bonebox
