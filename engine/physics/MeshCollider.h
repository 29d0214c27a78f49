#pragma once
// A collider from a triangle list: a convex hull of the vertices inside a dynamic body, the exact
// triangles when static. Reassigning the mesh rebuilds the shape.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

class btConvexHullShape;

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Vertices in the object's local space; three indices per triangle. Bad indices are refused
  // with a log line and leave the collider without a shape.
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  // Asks for a hull even when static (a typical engine's "convex" switch).
  bool convex() const { return _convex; }
  void SetConvex(bool convex);

  Vector3 ClosestPoint(const Vector3& point) const override;

  template <class L>
  static void DeclareFields(L& f) {
    Collider::DeclareFields(f);
    f.Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool inBody) const override;

 private:
  std::unique_ptr<btConvexHullShape> BuildHull(const Vector3& scale) const;

  std::vector<Vector3> _vertices;
  std::vector<uint32_t> _indices;
  bool _convex = false;
  mutable std::unique_ptr<btConvexHullShape> _queryHull;  // for ClosestPoint, unscaled
};

}  // namespace engine
