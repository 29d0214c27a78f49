/*
 * Stores triangle geometry so that its parts stay consistent with one another. The vertices come
 * first: their count is the length that the other per-vertex streams are checked against and the
 * limit for triangle indices. Changing the geometry raises the version, which tells a back end
 * that its uploaded copy is stale. Bounds and normals don't follow the vertices by themselves, so
 * they are recalculated or set after an edit.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"

namespace engine {

Mesh::Mesh(std::string_view name) { SetName(name); }

// The version and GPU slot are left at their initial values, 1 and 0, so the copy counts as not
// yet uploaded.
std::unique_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_unique<Mesh>(name());
  copy->_vertices = _vertices;
  copy->_normals = _normals;
  copy->_tangents = _tangents;
  copy->_uv = _uv;
  copy->_colors = _colors;
  copy->_boneWeights = _boneWeights;
  copy->_bindposes = _bindposes;
  copy->_submeshes = _submeshes;
  copy->_bounds = _bounds;
  copy->_readable = _readable;
  return copy;
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _tangents.clear();
  _uv.clear();
  _colors.clear();
  _boneWeights.clear();
  // Only the indices go; the submesh count stays, and so do the bind poses.
  for (auto& s : _submeshes) s.clear();
  _bounds = Bounds{};
  Touch();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  _vertices = std::move(vertices);
  // A mesh built vertex by vertex comes with its vectors' growth slack, up to as much again as it
  // holds; it keeps only what it holds (nothing is moved when there is no slack, as for an edit).
  _vertices.shrink_to_fit();
  const size_t n = _vertices.size();
  // Streams of the old length would no longer line up with the vertices.
  if (_normals.size() != n) _normals.clear();
  if (_tangents.size() != n) _tangents.clear();
  if (_uv.size() != n) _uv.clear();
  if (_colors.size() != n) _colors.clear();
  if (_boneWeights.size() != n) _boneWeights.clear();
  for (auto& indices : _submeshes) {
    // One bad index empties the whole submesh, but its slot stays so that later submeshes keep
    // their numbers. Going from 4 vertices to 3 drops a submesh that uses index 3.
    if (std::any_of(indices.begin(), indices.end(), [n](uint32_t i) { return i >= n; })) {
      log::Warningf("Mesh '{}': vertex count is now {}, dropping a submesh that indexed past it", name(), n);
      indices.clear();
    }
  }
  Touch();
}

template <class T>
bool Mesh::SetStream(std::vector<T>& stream, std::vector<T>&& values, const char* what) {
  // An empty list is accepted at any vertex count and removes the stream.
  if (!values.empty() && values.size() != _vertices.size()) {
    log::Errorf("Mesh '{}': {} {} given for {} vertices; refused", name(), values.size(), what, _vertices.size());
    return false;
  }
  stream = std::move(values);
  stream.shrink_to_fit();
  Touch();
  return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) { return SetStream(_normals, std::move(normals), "normals"); }
bool Mesh::SetTangents(std::vector<Vector4> tangents) { return SetStream(_tangents, std::move(tangents), "tangents"); }
bool Mesh::SetUVs(std::vector<Vector2> uv) { return SetStream(_uv, std::move(uv), "uvs"); }
bool Mesh::SetColors(std::vector<Color> colors) { return SetStream(_colors, std::move(colors), "colors"); }
bool Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  return SetStream(_boneWeights, std::move(weights), "bone weights");
}
// Bind poses aren't per vertex, so they skip the length check in SetStream.
void Mesh::SetBindposes(std::vector<glm::mat4> bindposes) {
  _bindposes = std::move(bindposes);
  _bindposes.shrink_to_fit();
  Touch();
}

bool Mesh::SwapPositionsAndNormals(std::vector<Vector3>& positions, std::vector<Vector3>& normals) {
  // Both lengths are tested before either swap, so a refusal leaves mesh and buffers untouched.
  // For a mesh without normals the normals buffer must be empty too.
  if (positions.size() != _vertices.size() || normals.size() != _normals.size()) return false;
  _vertices.swap(positions);
  _normals.swap(normals);
  Touch();
  return true;
}

void Mesh::SetSubMeshCount(int count) {
  _submeshes.resize(static_cast<size_t>(std::max(count, 0)));
  Touch();
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
  if (submesh < 0) {
    log::Errorf("Mesh '{}': submesh index {} is negative; refused", name(), submesh);
    return false;
  }
  if (indices.size() % 3 != 0) {
    log::Errorf("Mesh '{}': {} indices is not a whole number of triangles; refused", name(), indices.size());
    return false;
  }
  const size_t n = _vertices.size();
  // The whole list is checked before anything is stored, so a refused call keeps the submesh's old
  // triangles.
  for (uint32_t i : indices) {
    if (i >= n) {
      log::Errorf("Mesh '{}': index {} is past the {} vertices; refused", name(), i, n);
      return false;
    }
  }
  // Setting submesh 2 on a mesh with none makes three, the first two empty.
  if (static_cast<size_t>(submesh) >= _submeshes.size()) _submeshes.resize(static_cast<size_t>(submesh) + 1);
  _submeshes[static_cast<size_t>(submesh)] = std::move(indices);
  _submeshes[static_cast<size_t>(submesh)].shrink_to_fit();
  Touch();
  return true;
}

// The span views the mesh's own storage, so it holds only until that submesh is changed or the
// submesh list is resized.
std::span<const uint32_t> Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || static_cast<size_t>(submesh) >= _submeshes.size()) return {};
  return _submeshes[static_cast<size_t>(submesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
  std::vector<uint32_t> all;
  for (const auto& s : _submeshes) all.insert(all.end(), s.begin(), s.end());
  return all;
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = Bounds{};
  } else {
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
  }
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(_vertices.size(), Vector3(0));
  // Sums run across submeshes, so a vertex used by two of them is smoothed over both. For a =
  // (0,0,0), b = (0,1,0), c = (1,0,0) the face vector is (0,0,-1), of length 1 for an area of 0.5.
  for (const auto& indices : _submeshes) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const Vector3& a = _vertices[indices[t]];
      const Vector3& b = _vertices[indices[t + 1]];
      const Vector3& c = _vertices[indices[t + 2]];
      // Clockwise triangles: (b - a) x (c - a) points out of the front face, its length twice
      // the area, so larger faces weigh more.
      const Vector3 face = glm::cross(b - a, c - a);
      for (int k = 0; k < 3; ++k) sums[indices[t + k]] += face;
    }
  }
  for (Vector3& n : sums) n = math::Normalize(n);
  // There is one sum per vertex, so the length rule of SetStream holds without calling it.
  _normals = std::move(sums);
  Touch();
}

}  // namespace engine
