/*
 * Narrows a triangle list down to the triangles near a point. Build stores a bounding box per
 * triangle, picks a cell size and files triangle numbers by cell in two flat arrays, where
 * _cellStart tells where each cell's run begins in _entries. Query walks the cells under its own
 * box, then tests the stored boxes. The grid keeps no positions, so Build has to run again when
 * they change. Query writes marks into the grid, so two queries must not run on it at once.
 */
#include "engine/painting/TriangleGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Points outside the grid go to the nearest border cell, and so does the far face: with 4 cells of
// size 1, x = 4.0 floors to 4 and is clamped to 3. Needs at least one cell per axis, which is why
// Query returns early on an empty grid.
glm::ivec3 TriangleGrid::CellOf(const Vector3& p) const {
  const glm::ivec3 c = glm::ivec3(glm::floor((p - _origin) / _cellSize));
  return glm::clamp(c, glm::ivec3(0), _dims - 1);
}

void TriangleGrid::Build(std::span<const Vector3> positions, std::span<const uint32_t> indices) {
  _triangleCount = indices.size() / 3;
  _boxMin.resize(_triangleCount);
  _boxMax.resize(_triangleCount);
  // Marks and counter restart together. Query raises the counter before using it, so the first
  // stamp is 1 and no fresh mark matches it.
  _visited.assign(_triangleCount, 0);
  _query = 0;
  if (_triangleCount == 0) {
    _dims = glm::ivec3(0);
    _cellStart.clear();
    _entries.clear();
    return;
  }
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (size_t t = 0; t < _triangleCount; ++t) {
    const Vector3& a = positions[indices[3 * t]];
    const Vector3& b = positions[indices[3 * t + 1]];
    const Vector3& c = positions[indices[3 * t + 2]];
    _boxMin[t] = glm::min(a, glm::min(b, c));
    _boxMax[t] = glm::max(a, glm::max(b, c));
    lo = glm::min(lo, _boxMin[t]);
    hi = glm::max(hi, _boxMax[t]);
  }
  // A flat mesh has no thickness along one axis; the floor keeps the volume, and with it the cell
  // size, above zero.
  const Vector3 extent = glm::max(hi - lo, Vector3(1e-4f));
  const float volume = extent.x * extent.y * extent.z;
  const float cells = std::max(1.0f, static_cast<float>(_triangleCount) / kTrianglesPerCell);
  // The second term limits the longest side to 64 cells. A 10 x 10 x 10 box with 4000 triangles
  // wants 1000 cells and gets size 1, while a flat 10 x 10 sheet with 400 triangles would get
  // about 0.046 and is raised to 10 / 64 = 0.156.
  _cellSize = std::max(std::cbrt(volume / cells), std::max(extent.x, std::max(extent.y, extent.z)) / kMaxCellsPerAxis);
  _origin = lo;
  _dims = glm::clamp(glm::ivec3(glm::ceil(extent / _cellSize)), glm::ivec3(1), glm::ivec3(kMaxCellsPerAxis));

  // Count per cell, then fill: two passes keep the entries in one flat array.
  _cellStart.assign(static_cast<size_t>(_dims.x * _dims.y * _dims.z) + 1, 0);
  // Both passes share this walk, so the counts and the entries written later cannot disagree.
  auto forEachCell = [this](size_t t, auto&& fn) {
    const glm::ivec3 a = CellOf(_boxMin[t]), b = CellOf(_boxMax[t]);
    for (int z = a.z; z <= b.z; ++z)
      for (int y = a.y; y <= b.y; ++y)
        for (int x = a.x; x <= b.x; ++x) fn(CellIndex(x, y, z));
  };
  // Counting one slot ahead lets the running sum give start offsets: counts 2, 0, 3 are stored as
  // 0, 2, 0, 3 and become 0, 2, 2, 5, where the last value is the total.
  for (size_t t = 0; t < _triangleCount; ++t) forEachCell(t, [this](int cell) { ++_cellStart[cell + 1]; });
  for (size_t i = 1; i < _cellStart.size(); ++i) _cellStart[i] += _cellStart[i - 1];
  _entries.resize(_cellStart.back());
  // The fill advances a copy, since Query still needs the unchanged starts.
  std::vector<uint32_t> cursor(_cellStart.begin(), _cellStart.end() - 1);
  for (size_t t = 0; t < _triangleCount; ++t)
    forEachCell(t, [&](int cell) { _entries[cursor[cell]++] = static_cast<uint32_t>(t); });
}

void TriangleGrid::Query(const Vector3& center, float radius, std::vector<uint32_t>& out) {
  out.clear();
  if (_triangleCount == 0) return;
  if (++_query == 0) {  // the counter wrapped: forget old marks
    std::fill(_visited.begin(), _visited.end(), 0);
    _query = 1;
  }
  const Vector3 qMin = center - Vector3(radius), qMax = center + Vector3(radius);
  const glm::ivec3 a = CellOf(qMin), b = CellOf(qMax);
  for (int z = a.z; z <= b.z; ++z)
    for (int y = a.y; y <= b.y; ++y)
      for (int x = a.x; x <= b.x; ++x) {
        const int cell = CellIndex(x, y, z);
        for (uint32_t i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) {
          const uint32_t t = _entries[i];
          // A triangle filed in several cells is met several times. It is marked before the box
          // test, so a rejected one is not tested again either.
          if (_visited[t] == _query) continue;
          _visited[t] = _query;
          if (glm::any(glm::lessThan(_boxMax[t], qMin)) || glm::any(glm::greaterThan(_boxMin[t], qMax))) continue;
          // Triangle 5 is reported as 15, with its corners at 15, 16 and 17 of the index list
          // given to Build.
          out.push_back(3 * t);
        }
      }
}

}  // namespace engine
