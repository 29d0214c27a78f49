#pragma once
// A walkable surface built with Recast from a triangle soup (one tile) and queried with Detour.
// The active navmesh of the running engine is the one `NavMeshSurface` built last; the static
// queries answer on it and fail quietly (false) while there is none.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <DetourNavMesh.h>

#include "engine/core/Result.h"
#include "engine/navigation/NavMeshTypes.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh {
 public:
  static constexpr int kMaxPathPolygons = 256;
  static constexpr int kMaxPathCorners = 256;
  // Every polygon is of the one walkable area, bit 0 of an area mask; a mask without it finds
  // nothing.
  static constexpr int kWalkableAreaBit = 1;
  static constexpr int kAllAreas = -1;

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // World-space triangles (three indices each, outward normal cross(v1 - v0, v2 - v0)). Fails
  // with a message when the input is empty, an index is out of range, or nothing is walkable.
  static Result<std::unique_ptr<NavMesh>> Build(std::span<const Vector3> vertices, std::span<const uint32_t> indices,
                                                const NavMeshBuildSettings& settings);

  const NavMeshBuildSettings& settings() const { return _settings; }
  int polygonCount() const { return _polygonCount; }

  // The nearest navmesh point within `maxDistance` of `source`.
  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
  // Plans from `start` to `end`; both are first moved to the navmesh (within a search box of
  // the agent's size). False when either is off the mesh; a goal that cannot be reached gives a
  // partial path. Reuses the corners' storage.
  bool CalculatePath(const Vector3& start, const Vector3& end, NavMeshPath& path) const;

  // The active navmesh and the static queries on it.
  static NavMesh* Active();
  static void SetActive(NavMesh* navMesh);
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  static bool CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path);

 private:
  NavMesh();
  dtPolyRef NearestPolygon(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const;

  NavMeshBuildSettings _settings;
  int _polygonCount = 0;
  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  std::unique_ptr<dtQueryFilter> _filter;
  // Scratch for path queries, so planning does not allocate.
  mutable std::array<dtPolyRef, kMaxPathPolygons> _polygons{};
  mutable std::array<float, kMaxPathCorners * 3> _straight{};
};

}  // namespace engine
