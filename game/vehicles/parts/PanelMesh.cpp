/*
 * Generates a subdivided box, optionally narrowed towards its top, and gives it to the object's
 * mesh filter and to its mesh collider if it has one. Each face is its own grid of vertices, so
 * neighbouring faces share none along their edges. Awake feeds Build from the component's fields.
 */
#include "game/vehicles/parts/PanelMesh.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

std::shared_ptr<engine::Mesh> PanelMesh::Build(const engine::Vector3& size, int divisions, const engine::Vector2& topTaper) {
  // At least one division keeps the divisions by n below valid. For n = 2 each face has 9 vertices
  // and 8 triangles, 54 and 48 in all.
  const int n = std::clamp(divisions, 1, kMaxDivisions);
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv;
  std::vector<uint32_t> indices;
  // Each face: its normal axis and two in-plane axes, in a winding that faces outwards.
  struct Face {
    engine::Vector3 normal, u, v;
  };
  // In each row u cross v equals the normal; swapping the two would flip that face's triangles.
  const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  const engine::Vector3 half = size * 0.5f;
  for (const Face& face : faces) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2 - 1;
        const float b = static_cast<float>(j) / static_cast<float>(n) * 2 - 1;
        engine::Vector3 unit = face.normal + face.u * a + face.v * b;  // on the unit box
        // Narrow the upper half towards the top face.
        const float up = (unit.y + 1) * 0.5f;
        // The factor falls evenly from 1 at the bottom face to the taper at the top: a taper of
        // 0.5 gives 0.75 at mid-height.
        unit.x *= 1 + (topTaper.x - 1) * up;
        unit.z *= 1 + (topTaper.y - 1) * up;
        vertices.push_back(unit * half);
        uv.emplace_back((a + 1) * 0.5f, (b + 1) * 0.5f);
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        // Rows are n + 1 vertices long. For n = 2 and i = j = 1, p is base + 4, right is base + 5
        // and above is base + 7.
        const uint32_t p = base + static_cast<uint32_t>(j * (n + 1) + i);
        const uint32_t right = p + 1;
        const uint32_t above = p + static_cast<uint32_t>(n + 1);
        indices.insert(indices.end(), {p, right, above, right, above + 1, above});
      }
  }
  auto mesh = std::make_shared<engine::Mesh>("Panel");
  mesh->SetVertices(std::move(vertices));
  mesh->SetUVs(std::move(uv));
  mesh->SetTriangles(std::move(indices));
  // Needs the vertices and triangles set above.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

void PanelMesh::Awake() {
  auto* filter = gameObject().GetOrAddComponent<engine::MeshFilter>();
  filter->SetSharedMesh(Build(_size, _divisions, _topTaper));
  // The panel's own collider takes its shape at once; a deformer later gives it the dented copy.
  if (auto* collider = GetComponent<engine::MeshCollider>())
    collider->SetMesh(filter->sharedMesh()->vertices(), filter->sharedMesh()->triangles());
}

ENGINE_REGISTER_COMPONENT(PanelMesh, "bonebox.PanelMesh")

}  // namespace bonebox
