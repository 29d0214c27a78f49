#pragma once
// Turns the static colliders of a scene into the world-space triangle soup the navmesh is built
// from: boxes, spheres and capsules as closed meshes (round ones faceted finely enough for
// walking on) and mesh colliders as their own triangles. Triangles face outward, as Recast wants.
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Engine;
class Scene;

struct NavMeshSourceGeometry {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;

  // Solid colliders without a body, active, on a layer in `layerMask`, in `scene` (any scene when
  // null).
  void AddStaticColliders(const Engine& engine, const Scene* scene, int layerMask);
  // One collider's shape; false for a shape this does not know.
  bool AddCollider(const Collider& collider);

 private:
  void AddConvex(const std::vector<Vector3>& points, const std::vector<uint32_t>& triangles, const Vector3& inside);
  // A sphere of `radius` split at the equator and pulled apart by `halfLength` along `axis`:
  // a sphere when 0, a capsule otherwise.
  void AddRound(const Vector3& center, const Vector3& axis, float radius, float halfLength);
};

}  // namespace engine
