#include "engine/render/Primitives.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/CoarsePrimitives.h"

namespace engine {
namespace {

// Streams being filled before they are handed to a Mesh.
struct Builder {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;

  uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }

  // A grid of (rows + 1) x (cols + 1) vertices already added from `first`, row by row, with
  // rows going up and columns going right as seen from the front. Quads are split so each
  // triangle runs bottom-left, top-left, top-right (clockwise as seen).
  void Grid(uint32_t first, int rows, int cols) {
    const uint32_t stride = static_cast<uint32_t>(cols + 1);
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < cols; ++j) {
        const uint32_t a = first + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
        const uint32_t b = a + stride, c = b + 1, d = a + 1;
        indices.insert(indices.end(), {a, b, c, a, c, d});
      }
    }
  }

  // A flat rectangle around `center`; `right` and `up` are half extents as seen from the front,
  // so cross(right, up) points away from the viewer and the normal is its opposite.
  void Face(const Vector3& center, const Vector3& right, const Vector3& up, int divisions = 1) {
    const Vector3 normal = -glm::normalize(glm::cross(right, up));
    const uint32_t first = static_cast<uint32_t>(positions.size());
    for (int i = 0; i <= divisions; ++i) {
      for (int j = 0; j <= divisions; ++j) {
        const float s = static_cast<float>(j) / divisions, t = static_cast<float>(i) / divisions;
        Add(center + right * (2 * s - 1) + up * (2 * t - 1), normal, Vector2(s, t));
      }
    }
    Grid(first, divisions, divisions);
  }

  std::shared_ptr<Mesh> Build(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
  }
};

constexpr float kRadius = 0.5f;
constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 16;     // from pole to pole
// The coarse sphere and capsule: an eighth of the triangles, for a few pixels on screen.
constexpr int kCoarseSegments = 10;
constexpr int kCoarseRings = 6;

// A point on a circle around Y at angle `phi` (radians), moving to the right as seen from +Z
// outside, starting at +Z.
Vector3 Around(float phi) { return Vector3(-std::sin(phi), 0, std::cos(phi)); }

// Rows of a sphere split at the equator, the upper half lifted by `halfGap` and the lower half
// lowered by it: a sphere for 0, a capsule otherwise. `rings` is even.
void RoundedBody(Builder& b, float halfGap, int segments = kSegments, int rings = kRings) {
  const uint32_t first = static_cast<uint32_t>(b.positions.size());
  int rows = 0;
  for (int i = 0; i <= rings; ++i) {
    const float theta = -glm::half_pi<float>() + glm::pi<float>() * i / rings;
    // The equator row appears twice for a capsule: once for each half.
    const int copies = (halfGap > 0 && i == rings / 2) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const float lift = (i < rings / 2 || (i == rings / 2 && copy == 0 && copies == 2)) ? -halfGap : halfGap;
      for (int j = 0; j <= segments; ++j) {
        const float phi = glm::two_pi<float>() * j / segments;
        const Vector3 n = Around(phi) * std::cos(theta) + Vector3(0, std::sin(theta), 0);
        b.Add(n * kRadius + Vector3(0, lift, 0), n,
              Vector2(static_cast<float>(j) / segments, static_cast<float>(i) / rings));
      }
      ++rows;
    }
  }
  b.Grid(first, rows - 1, segments);
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
  }
  return Cube();
}

std::shared_ptr<Mesh> Primitives::Shared(PrimitiveType type) {
  static std::shared_ptr<Mesh> meshes[static_cast<int>(PrimitiveType::Quad) + 1];
  auto& mesh = meshes[static_cast<int>(type)];
  if (!mesh) mesh = Create(type);
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Cube() {
  Builder b;
  const float h = 0.5f;
  const Vector3 x(h, 0, 0), y(0, h, 0), z(0, 0, h);
  b.Face(-z, x, y);   // front (-Z)
  b.Face(z, -x, y);   // back (+Z)
  b.Face(x, z, y);    // right (+X)
  b.Face(-x, -z, y);  // left (-X)
  b.Face(y, x, z);    // top (+Y)
  b.Face(-y, x, -z);  // bottom (-Y)
  return b.Build("Cube");
}

std::shared_ptr<Mesh> Primitives::Sphere() {
  Builder b;
  RoundedBody(b, 0);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule() {
  Builder b;
  RoundedBody(b, 0.5f);
  return b.Build("Capsule");
}

const Mesh* CoarseVersionOf(const Mesh& mesh) {
  static const std::shared_ptr<Mesh> sphere = Primitives::Shared(PrimitiveType::Sphere);
  static const std::shared_ptr<Mesh> capsule = Primitives::Shared(PrimitiveType::Capsule);
  static const std::shared_ptr<Mesh> coarseSphere = [] {
    Builder b;
    RoundedBody(b, 0, kCoarseSegments, kCoarseRings);
    return b.Build("Sphere (coarse)");
  }();
  static const std::shared_ptr<Mesh> coarseCapsule = [] {
    Builder b;
    RoundedBody(b, 0.5f, kCoarseSegments, kCoarseRings);
    return b.Build("Capsule (coarse)");
  }();
  if (&mesh == sphere.get()) return coarseSphere.get();
  if (&mesh == capsule.get()) return coarseCapsule.get();
  return nullptr;
}

std::shared_ptr<Mesh> Primitives::Cylinder() {
  Builder b;
  const uint32_t side = static_cast<uint32_t>(b.positions.size());
  for (int i = 0; i <= 1; ++i) {
    for (int j = 0; j <= kSegments; ++j) {
      const Vector3 n = Around(glm::two_pi<float>() * j / kSegments);
      b.Add(n * kRadius + Vector3(0, i == 0 ? -1.0f : 1.0f, 0), n,
            Vector2(static_cast<float>(j) / kSegments, static_cast<float>(i)));
    }
  }
  b.Grid(side, 1, kSegments);
  // Caps as fans. Ring angles run anticlockwise seen from above, so the top fan takes the next
  // ring point first and the bottom fan (seen from below) the current one.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? 1.0f : -1.0f;
    const Vector3 n(0, y, 0);
    const uint32_t center = b.Add(Vector3(0, y, 0), n, Vector2(0.5f));
    const uint32_t ring = static_cast<uint32_t>(b.positions.size());
    for (int j = 0; j <= kSegments; ++j) {
      const Vector3 p = Around(glm::two_pi<float>() * j / kSegments);
      b.Add(p * kRadius + n, n, Vector2(0.5f + p.x * 0.5f, 0.5f + p.z * 0.5f));
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(kSegments); ++j) {
      if (cap == 0) b.indices.insert(b.indices.end(), {center, ring + j + 1, ring + j});
      else b.indices.insert(b.indices.end(), {center, ring + j, ring + j + 1});
    }
  }
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Plane() {
  Builder b;
  b.Face(Vector3(0), Vector3(5, 0, 0), Vector3(0, 0, 5), 10);
  return b.Build("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad() {
  Builder b;
  b.Face(Vector3(0), Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0));
  return b.Build("Quad");
}

}  // namespace engine
