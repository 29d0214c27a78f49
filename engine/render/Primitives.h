#pragma once
// Generated meshes in the usual sizes: a 1 m cube, a sphere of radius 0.5, a capsule and a
// cylinder 2 m tall with radius 0.5, a 10 m plane facing up and a 1 m quad facing -Z. Triangles
// wind clockwise as seen from outside, normals point out, and UVs read unmirrored from outside.
// Each call builds a new mesh; share it between renderers, clone it before editing.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Primitives {
 public:
  static std::shared_ptr<Mesh> Create(PrimitiveType type);
  // One mesh per type for the whole run, for renderers that do not edit theirs.
  static std::shared_ptr<Mesh> Shared(PrimitiveType type);
  static std::shared_ptr<Mesh> Cube();
  static std::shared_ptr<Mesh> Sphere();
  static std::shared_ptr<Mesh> Capsule();
  static std::shared_ptr<Mesh> Cylinder();
  static std::shared_ptr<Mesh> Plane();
  static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
