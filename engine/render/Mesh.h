#pragma once
// Triangle geometry: per-vertex streams (positions, normals, tangents, UVs, colours, bone
// weights), index lists per submesh, and bounds. Every change bumps `version()`, which is how a
// back end knows to upload again. Indices are checked when set, so a mesh never holds a triangle
// that points past its vertices.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/GpuResource.h"

namespace engine {

struct BoneWeight {
  std::array<int, 4> boneIndex{0, 0, 0, 0};
  std::array<float, 4> weight{1, 0, 0, 0};
};

class Mesh : public Object {
 public:
  explicit Mesh(std::string_view name = "Mesh");

  // A per-object copy with the same data (and name); it uploads separately.
  std::unique_ptr<Mesh> Clone() const;
  // Removes every vertex and index.
  void Clear();

  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<Vector3>& normals() const { return _normals; }
  const std::vector<Vector4>& tangents() const { return _tangents; }
  const std::vector<Vector2>& uv() const { return _uv; }
  const std::vector<Color>& colors() const { return _colors; }
  const std::vector<BoneWeight>& boneWeights() const { return _boneWeights; }
  const std::vector<glm::mat4>& bindposes() const { return _bindposes; }
  size_t vertexCount() const { return _vertices.size(); }

  // Setting fewer vertices than an index names drops the submeshes that would dangle.
  void SetVertices(std::vector<Vector3> vertices);
  // The other streams are either empty or one entry per vertex; a wrong length is refused.
  bool SetNormals(std::vector<Vector3> normals);
  bool SetTangents(std::vector<Vector4> tangents);
  bool SetUVs(std::vector<Vector2> uv);
  bool SetColors(std::vector<Color> colors);
  bool SetBoneWeights(std::vector<BoneWeight> weights);
  void SetBindposes(std::vector<glm::mat4> bindposes);
  // Exchanges the position and normal streams with the caller's buffers of the same length, so
  // per-frame deformation reuses two buffers instead of allocating; false (nothing changed)
  // when a length differs.
  bool SwapPositionsAndNormals(std::vector<Vector3>& positions, std::vector<Vector3>& normals);

  int subMeshCount() const { return static_cast<int>(_submeshes.size()); }
  // Grows with empty submeshes or drops the last ones.
  void SetSubMeshCount(int count);
  // Indices of one submesh, three per triangle; refused (logged) when out of range or not a
  // multiple of three. The submesh count grows to hold `submesh`.
  bool SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
  // Empty for an index out of range.
  std::span<const uint32_t> GetTriangles(int submesh) const;
  // Every submesh's indices, in submesh order.
  std::vector<uint32_t> triangles() const;

  const Bounds& bounds() const { return _bounds; }
  void SetBounds(const Bounds& bounds) { _bounds = bounds; }
  void RecalculateBounds();
  // Area-weighted face normals averaged per vertex (shared vertices smooth, split vertices stay
  // hard). A degenerate vertex gets a zero normal rather than NaN.
  void RecalculateNormals();

  // Meshes made for drawing only may drop their CPU copy after upload; ours always keep it, but
  // the flag is kept for content that asks.
  bool isReadable() const { return _readable; }
  void SetReadable(bool readable) { _readable = readable; }

  uint64_t version() const { return _version; }
  // The back end's copy; mutable because drawing a const mesh uploads it.
  GpuSlot& gpu() const { return _gpu; }

 private:
  void Touch() { ++_version; }
  template <class T>
  bool SetStream(std::vector<T>& stream, std::vector<T>&& values, const char* what);

  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Vector4> _tangents;
  std::vector<Vector2> _uv;
  std::vector<Color> _colors;
  std::vector<BoneWeight> _boneWeights;
  std::vector<glm::mat4> _bindposes;
  std::vector<std::vector<uint32_t>> _submeshes;
  Bounds _bounds;
  bool _readable = true;
  uint64_t _version = 1;
  mutable GpuSlot _gpu;
};

}  // namespace engine
