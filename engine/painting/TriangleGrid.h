#pragma once
// A uniform grid over a triangle list, so a paint visits only the triangles near its point
// instead of the whole mesh. Each triangle is filed in every cell its bounding box touches;
// a query answers each triangle once. Rebuilding reuses the grid's buffers.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class TriangleGrid {
 public:
  // About this many triangles per cell on average; cells are cubes.
  static constexpr float kTrianglesPerCell = 4;
  static constexpr int kMaxCellsPerAxis = 64;

  void Build(std::span<const Vector3> positions, std::span<const uint32_t> indices);
  // Appends to `out` (cleared first) the index of the first corner of each triangle whose
  // bounding box meets the box of `radius` around `center`.
  void Query(const Vector3& center, float radius, std::vector<uint32_t>& out);
  bool empty() const { return _triangleCount == 0; }

 private:
  int CellIndex(int x, int y, int z) const { return (z * _dims.y + y) * _dims.x + x; }
  glm::ivec3 CellOf(const Vector3& p) const;

  Vector3 _origin{0};
  float _cellSize = 1;
  glm::ivec3 _dims{0};
  size_t _triangleCount = 0;
  std::vector<Vector3> _boxMin, _boxMax;  // per triangle
  std::vector<uint32_t> _cellStart;       // per cell, into _entries; one past the end last
  std::vector<uint32_t> _entries;         // triangle numbers, grouped by cell
  std::vector<uint32_t> _visited;         // per triangle: the last query that returned it
  uint32_t _query = 0;
};

}  // namespace engine
