/*
 * Voxelises a triangle soup with Recast, packs the result into a one-tile Detour mesh and answers
 * nearest-point and path queries on it. Build runs the Recast stages in a fixed order, each
 * reading what the one before produced, then hands the packed data to a new NavMesh. The queries
 * first snap points to the surface through NearestPolygon. Path queries write to scratch arrays
 * even though they are const, so two of them must not run at once on the same mesh. The static
 * versions forward to s_active, which is borrowed, not owned.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace engine {

namespace {

// Size of the node pool for a path search. A search that runs out of nodes can end short of the
// goal, which CalculatePath then reports as partial.
constexpr int kQueryNodes = 2048;
// Detour accepts at most six vertices per polygon, so this cannot be raised.
constexpr int kVerticesPerPolygon = 6;
// Ties Build to the query filter: Build sets this flag on walkable polygons and the filter lets
// through only polygons that carry it.
constexpr unsigned short kWalkableFlag = 1;

NavMesh* s_active = nullptr;

// Recast's intermediate products, freed however the build ends.
struct RecastBuild {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polygons = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  // Build can return after any stage, so some pointers may still be null here; Recast's free
  // functions accept that.
  ~RecastBuild() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polygons);
    rcFreePolyMeshDetail(detail);
  }
};

Error BuildError(const std::string& what) { return Error{"Navmesh build failed: " + what}; }

}  // namespace

NavMesh::NavMesh() : _filter(std::make_unique<dtQueryFilter>()) {
  _filter->setIncludeFlags(kWalkableFlag);
  _filter->setExcludeFlags(0);
}

// Clearing s_active keeps the static queries from using a dead mesh. The query refers to the mesh
// and so is freed first. Either may be null when Build gave up halfway.
NavMesh::~NavMesh() {
  if (s_active == this) s_active = nullptr;
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

Result<std::unique_ptr<NavMesh>> NavMesh::Build(std::span<const Vector3> vertices, std::span<const uint32_t> indices,
                                                const NavMeshBuildSettings& s) {
  if (vertices.empty() || indices.size() < 3) return BuildError("no triangles");
  if (indices.size() % 3 != 0) return BuildError("the index count is not a multiple of three");
  if (s.agentRadius < 0 || s.agentHeight <= 0 || s.agentClimb < 0 || s.agentSlope < 0 || s.agentSlope > 90)
    return BuildError("agent radius, height, climb or slope out of range");
  // Recast wants int indices and does not check them against the vertex count, so each is checked
  // while it is converted.
  std::vector<int> triangles(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) return BuildError("triangle index out of range");
    triangles[i] = static_cast<int>(indices[i]);
  }
  // Recast reads the vertices as one flat float array, which relies on Vector3 being three tightly
  // packed floats.
  const float* verts = &vertices[0].x;
  const int vertexCount = static_cast<int>(vertices.size());
  const int triangleCount = static_cast<int>(triangles.size() / 3);

  rcConfig cfg{};
  // Without an explicit size, three cells span the agent's radius: 0.5 gives cells of about 0.167.
  // A radius of 0.1 would give 0.033 and is held at 0.05.
  cfg.cs = s.cellSize > 0 ? s.cellSize : std::max(0.05f, s.agentRadius / 3);
  // The surface sits up to one cell above the ground, so the default keeps cells low.
  cfg.ch = s.cellHeight > 0 ? s.cellHeight : std::clamp(s.agentClimb / 4, 0.02f, 0.05f);
  cfg.walkableSlopeAngle = s.agentSlope;
  // From here sizes are in cells. Height and radius round up and climb rounds down, so the grid
  // never grants the agent more than its settings do. Height 2, climb 0.4 and radius 0.5 with
  // default cells (0.05 high, 0.167 wide) become 40, 8 and 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells: isolated patches under 64 cells are dropped, about 1.8 square units
  // with cells of 0.167, and regions under 400 are merged into neighbours where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kVerticesPerPolygon;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  // Must come before the bounds: one NaN or infinite coordinate would make the grid size
  // meaningless.
  for (const Vector3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return BuildError("a vertex is not finite");
  rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
  // A cell of room on every side: flat or edge-on input would otherwise make an empty grid, and
  // triangles on the grid's very edge trip the rasteriser.
  for (int i = 0; i < 3; ++i) {
    cfg.bmin[i] -= cfg.cs;
    cfg.bmax[i] += cfg.cs;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Caps the grid at 16,777,216 columns before anything is allocated for it, about 683 units
  // square with cells of 0.167. The product is taken in 64 bits because it can exceed an int.
  if (static_cast<int64_t>(cfg.width) * cfg.height > 4096LL * 4096LL)
    return BuildError("the area is too large for the cell size");

  rcContext ctx(false);
  RecastBuild b;
  b.solid = rcAllocHeightfield();
  if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return BuildError("could not make the height field");
  // Areas start at 0, not walkable. Marking compares each triangle's upward normal with the slope
  // limit, so winding matters: a floor wound to face down stays unwalkable, yet is still
  // rasterised as an obstacle.
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, vertexCount, triangles.data(), areas.data(), triangleCount, *b.solid,
                            cfg.walkableClimb))
    return BuildError("could not rasterise the triangles");
  // This filter makes low obstacles walkable again when they can be stepped onto. It has to run
  // before the ledge filter, whose removals it could otherwise undo.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

  b.compact = rcAllocCompactHeightfield();
  if (!b.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact))
    return BuildError("could not compact the height field");
  // Pulls the walkable area back from walls and edges by the agent's radius. Paths can then treat
  // the agent as a point and run right along the mesh border.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact)) return BuildError("could not erode by the radius");
  // Regions grow from the distance field, so it is built first. The border size is 0 because there
  // is only one tile.
  if (!rcBuildDistanceField(&ctx, *b.compact) ||
      !rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return BuildError("could not build regions");
  b.contours = rcAllocContourSet();
  if (!b.contours || !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
    return BuildError("could not trace contours");
  b.polygons = rcAllocPolyMesh();
  if (!b.polygons || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polygons))
    return BuildError("could not build polygons");
  b.detail = rcAllocPolyMeshDetail();
  if (!b.detail ||
      !rcBuildPolyMeshDetail(&ctx, *b.polygons, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail))
    return BuildError("could not build the detail mesh");
  if (b.polygons->npolys == 0) return BuildError("nothing is walkable");
  // Recast leaves polygon flags to the caller. Left at 0, every polygon would be refused by the
  // query filter.
  for (int i = 0; i < b.polygons->npolys; ++i)
    b.polygons->flags[i] = b.polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // The params only borrow Recast's arrays. dtCreateNavMeshData copies them into one buffer, so b
  // can be freed when Build returns.
  dtNavMeshCreateParams params{};
  params.verts = b.polygons->verts;
  params.vertCount = b.polygons->nverts;
  params.polys = b.polygons->polys;
  params.polyAreas = b.polygons->areas;
  params.polyFlags = b.polygons->flags;
  params.polyCount = b.polygons->npolys;
  params.nvp = b.polygons->nvp;
  params.detailMeshes = b.detail->meshes;
  params.detailVerts = b.detail->verts;
  params.detailVertsCount = b.detail->nverts;
  params.detailTris = b.detail->tris;
  params.detailTriCount = b.detail->ntris;
  // The agent's sizes go to Detour in world units, not in the cell counts held by cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, b.polygons->bmin);
  rcVcopy(params.bmax, b.polygons->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return BuildError("could not pack the navmesh");

  // Plain new because the constructor is private and out of make_unique's reach. From here a
  // failed return runs ~NavMesh, which frees whatever was already set.
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->_settings = s;
  nav->_polygonCount = b.polygons->npolys;
  nav->_mesh = dtAllocNavMesh();
  if (!nav->_mesh || dtStatusFailed(nav->_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    if (!nav->_mesh) dtFree(data);  // once init has the data, the mesh frees it
    return BuildError("could not load the navmesh");
  }
  nav->_query = dtAllocNavMeshQuery();
  if (!nav->_query || dtStatusFailed(nav->_query->init(nav->_mesh, kQueryNodes)))
    return BuildError("could not make the query");
  return nav;
}

// Searches a box reaching halfExtents to each side of point. Returns 0 when nothing is found, and
// callers must check for that before they use nearest.
dtPolyRef NavMesh::NearestPolygon(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const {
  dtPolyRef ref = 0;
  if (dtStatusFailed(_query->findNearestPoly(&point.x, &halfExtents.x, _filter.get(), &ref, &nearest.x))) return 0;
  return ref;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is rejected along with zero and negative distances.
  if (!(maxDistance > 0)) return false;
  Vector3 nearest(0);
  if (NearestPolygon(source, Vector3(maxDistance), nearest) == 0) return false;
  const float distance = glm::distance(source, nearest);
  // The search covers a box, so its corners reach beyond maxDistance. With a limit of 1, a point
  // offset by (0.8, 0, 0.8) is inside the box but 1.13 away and is refused.
  if (distance > maxDistance) return false;
  hit.position = nearest;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& start, const Vector3& end, NavMeshPath& path) const {
  path.Clear();
  // Half extents of the snapping box: radius 0.5 and height 2 give (1, 2, 1). The floor of 0.5
  // leaves very small agents some reach.
  const Vector3 search(std::max(_settings.agentRadius * 2, 0.5f), std::max(_settings.agentHeight, 0.5f),
                       std::max(_settings.agentRadius * 2, 0.5f));
  Vector3 from(0), to(0);
  const dtPolyRef startRef = NearestPolygon(start, search, from);
  const dtPolyRef endRef = NearestPolygon(end, search, to);
  if (startRef == 0 || endRef == 0) return false;

  int polygonCount = 0;
  if (dtStatusFailed(_query->findPath(startRef, endRef, &from.x, &to.x, _filter.get(), _polygons.data(), &polygonCount,
                                      kMaxPathPolygons)) ||
      polygonCount == 0)
    return false;
  // findPath also succeeds when the goal is out of reach, ending at the polygon it found closest
  // to it. Only the last polygon tells the cases apart. A route longer than kMaxPathPolygons is
  // cut off and counts as partial too.
  const bool complete = _polygons[static_cast<size_t>(polygonCount - 1)] == endRef;
  if (!complete) {
    // Aim for the point of the last reachable polygon nearest the goal.
    _query->closestPointOnPoly(_polygons[static_cast<size_t>(polygonCount - 1)], &end.x, &to.x, nullptr);
  }
  int cornerCount = 0;
  // Pulls the polygon corridor tight into corners, from first and to last. When both are the same
  // point, a single corner can come back.
  if (dtStatusFailed(_query->findStraightPath(&from.x, &to.x, _polygons.data(), polygonCount, _straight.data(), nullptr,
                                              nullptr, &cornerCount, kMaxPathCorners)) ||
      cornerCount == 0)
    return false;
  path.corners.resize(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    path.corners[static_cast<size_t>(i)] = Vector3(_straight[3 * i], _straight[3 * i + 1], _straight[3 * i + 2]);
  path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

NavMesh* NavMesh::Active() { return s_active; }
// The caller keeps ownership; null turns the static queries off.
void NavMesh::SetActive(NavMesh* navMesh) { s_active = navMesh; }

// The hit is reset first, so a failed call leaves no old result behind. kAllAreas (-1) has bit 0
// set and passes; a mask of 2 does not.
bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  return s_active && (areaMask & kWalkableAreaBit) && s_active->SamplePosition(source, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path) {
  path.Clear();
  return s_active && (areaMask & kWalkableAreaBit) && s_active->CalculatePath(start, end, path);
}

}  // namespace engine
