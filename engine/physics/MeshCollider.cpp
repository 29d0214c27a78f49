/*
 * Turns a vertex and index list into Bullet collision shapes. SetMesh checks and stores the arrays
 * and ShapeChanged signals the change; BuildShape then picks a convex hull or the exact triangles,
 * with the scale baked into the points. ClosestPoint works on a separate cached hull that carries
 * the scale as Bullet local scaling, so that hull has to be dropped when the vertices change.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsConstants.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::MeshCollider, "engine.MeshCollider")

namespace engine {

using namespace physics_detail;

namespace {

// The triangle arrays a Bullet triangle mesh reads from, kept alive with the shape.
struct TriangleData {
  std::vector<float> positions;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;

  TriangleData(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& tris, const Vector3& scale) {
    positions.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
      const Vector3 s = v * scale;
      positions.insert(positions.end(), {s.x, s.y, s.z});
    }
    indices.assign(tris.begin(), tris.end());
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    // Bullet keeps only the pointers set above, so positions and indices must not grow or move
    // while the array is in use.
    array.addIndexedMesh(mesh, PHY_INTEGER);
  }
};

class OwnedTriangleMesh : public btBvhTriangleMeshShape {
 public:
  // The base constructor builds its tree from the arrays while the parameter still owns them;
  // after that, ownership passes to _data for the shape's lifetime.
  explicit OwnedTriangleMesh(std::unique_ptr<TriangleData> data)
      : btBvhTriangleMeshShape(&data->array, true), _data(std::move(data)) {}

 private:
  std::unique_ptr<TriangleData> _data;
};

}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  // Four indices leave a remainder of 1 and are refused; an empty list passes, and BuildShape then
  // makes a hull of the vertices.
  const bool validCount = indices.size() % 3 == 0;
  bool validIndices = validCount;
  for (uint32_t i : indices)
    if (i >= vertices.size()) validIndices = false;
  if (!validIndices) {
    log::Warningf("MeshCollider on '{}': refused a mesh of {} vertices with {} indices ({})", gameObject().name(),
                  vertices.size(), indices.size(),
                  validCount ? "an index is out of range" : "not three per triangle");
    vertices.clear();
    indices.clear();
  }
  _vertices = std::move(vertices);
  _indices = std::move(indices);
  // ClosestPoint compares only the scale, so it would not notice new vertices by itself.
  _queryHull.reset();
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  // The query hull can stay: it depends on the vertices, not on this switch.
  _convex = convex;
  ShapeChanged();
}

std::unique_ptr<btConvexHullShape> MeshCollider::BuildHull(const Vector3& scale) const {
  if (_vertices.empty()) return nullptr;
  // Shrink the hull by the margin Bullet adds around it, so the surface stays where it was drawn.
  Vector3 centroid(0);
  for (const Vector3& v : _vertices) centroid += v * scale;
  centroid /= static_cast<float>(_vertices.size());
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vector3& v : _vertices) {
    const Vector3 p = v * scale;
    const Vector3 d = p - centroid;
    const float len = glm::length(d);
    // With margin m, a point 10m from the centroid moves in to 9m, and Bullet's margin adds the m
    // back. Points within 2m stay put, so a tiny mesh does not collapse onto its centroid. The
    // false puts off the bounds update until all points are in.
    hull->addPoint(ToBt(len > 2 * kShapeMargin ? p - d * (kShapeMargin / len) : p), false);
  }
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  hull->setMargin(kShapeMargin);
  return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool inBody) const {
  if (_vertices.empty()) {
    log::Warningf("MeshCollider on '{}' has no mesh; it takes no part in physics", gameObject().name());
    return nullptr;
  }
  // Bullet's BVH triangle mesh suits only objects that do not move, so a body gets the hull
  // whatever the convex switch says.
  if (inBody || _convex || _indices.empty()) return BuildHull(scale);
  auto data = std::make_unique<TriangleData>(_vertices, _indices, scale);
  return std::make_unique<OwnedTriangleMesh>(std::move(data));
}

Vector3 MeshCollider::ClosestPoint(const Vector3& point) const {
  // The hull of the vertices answers for static triangle meshes too: a good-enough stand-in for
  // the props that query it (explosions, grabbing).
  const Transform& t = transform();
  if (!_queryHull || _queryHull->getLocalScalingNV() != ToBt(t.lossyScale())) {
    _queryHull = BuildHull(Vector3(1));
    if (!_queryHull) return t.position();
    _queryHull->setLocalScaling(ToBt(t.lossyScale()));
  }
  btGjkEpaSolver2::sResults result;
  const btTransform pose = ToBt(t.position(), t.rotation());
  const btScalar distance = btGjkEpaSolver2::SignedDistance(ToBt(point), 0, _queryHull.get(), pose, result);
  // Zero or less means the point is in or on the hull, and it is its own closest point; the
  // queries' start-inside test relies on that.
  if (distance <= 0) return point;
  return ToGlm(result.witnesses[0]);
}

}  // namespace engine
