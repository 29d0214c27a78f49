/*
 * Collects collider shapes as world-space triangles in the shared vertices and indices arrays.
 * AddCollider converts one collider by its type: boxes go through AddConvex, spheres and capsules
 * through AddRound, which itself ends in AddConvex, and meshes are appended directly. Each append
 * offsets its indices by the vertex count beforehand, so shapes can be added one after another.
 */
#include "engine/navigation/NavMeshSourceGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

constexpr int kRoundSegments = 16;
constexpr int kRoundRings = 8;  // even, so the equator is a ring

// The cross product shrinks to nothing when d is parallel to the helper axis, so a d close to
// vertical uses X instead of Y.
Vector3 AnyPerpendicular(const Vector3& d) {
  const Vector3 axis = std::abs(d.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  return glm::normalize(glm::cross(d, axis));
}

float LargestAbs(const Vector3& v) { return std::max(std::abs(v.x), std::max(std::abs(v.y), std::abs(v.z))); }

}  // namespace

// Static here means without an attached rigidbody. Disabled colliders, those not in the world and
// triggers are skipped as well. A null scene accepts objects from every scene.
void NavMeshSourceGeometry::AddStaticColliders(const Engine& engine, const Scene* scene, int layerMask) {
  for (const Collider* c : engine.FindObjectsOfType<Collider>()) {
    if (!c->enabled() || !c->inWorld() || c->isTrigger() || c->attachedRigidbody()) continue;
    const GameObject& object = c->gameObject();
    if ((layerMask & (1 << object.layer())) == 0) continue;
    if (scene && object.scene() != scene) continue;
    AddCollider(*c);
  }
}

// Returns false, adding nothing, for a collider type not handled here.
bool NavMeshSourceGeometry::AddCollider(const Collider& collider) {
  const Transform& t = collider.transform();
  const glm::mat4& m = t.localToWorldMatrix();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    std::vector<Vector3> corners;
    // The bits of i choose the side on x, y and z: i = 5 is (+, -, +). The indices in kFaces
    // depend on this numbering.
    for (int i = 0; i < 8; ++i) {
      const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
      corners.push_back(Vector3(m * Vector4(box->center() + box->size() * sign, 1)));
    }
    // Two triangles per face; AddConvex turns each to face out.
    static const std::vector<uint32_t> kFaces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    AddConvex(corners, kFaces, Vector3(m * Vector4(box->center(), 1)));
    return true;
  }
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    // Under uneven scale the sphere stays round and takes the largest axis: radius 0.5 at scale
    // (1, 2, 1) becomes 1.
    AddRound(Vector3(m * Vector4(sphere->center(), 1)), Vector3(0, 1, 0), sphere->radius() * LargestAbs(t.lossyScale()), 0);
    return true;
  }
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const int dir = std::clamp(capsule->direction(), 0, 2);
    Vector3 localAxis(0);
    localAxis[dir] = 1;
    const Vector3 scale = glm::abs(t.lossyScale());
    // The radius grows with the larger of the two cross axes, the length with the axis itself.
    const float radius = capsule->radius() * std::max(scale[(dir + 1) % 3], scale[(dir + 2) % 3]);
    // The height includes both caps. Height 2 and radius 0.5 leave a half length of 0.5; a height
    // below twice the radius gives 0, a plain sphere.
    const float halfLength = std::max(0.0f, capsule->height() * scale[dir] * 0.5f - radius);
    AddRound(Vector3(m * Vector4(capsule->center(), 1)), glm::normalize(t.TransformDirection(localAxis)), radius, halfLength);
    return true;
  }
  if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    // Taken before the vertices are appended. The triangles keep the mesh's own winding, because
    // an arbitrary mesh has no inside point to orient them by.
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    for (const Vector3& v : mesh->vertices()) vertices.push_back(Vector3(m * Vector4(v, 1)));
    for (uint32_t i : mesh->indices()) indices.push_back(first + i);
    return true;
  }
  return false;
}

void NavMeshSourceGeometry::AddConvex(const std::vector<Vector3>& points, const std::vector<uint32_t>& triangles,
                                      const Vector3& inside) {
  const uint32_t first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), points.begin(), points.end());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    const Vector3 normal = glm::cross(points[b] - points[a], points[c] - points[a]);
    const Vector3 centroid = (points[a] + points[b] + points[c]) / 3.0f;
    // A normal pointing back toward inside means the triangle faces inward, and swapping two
    // corners flips it. This also corrects mirrored scales, but holds only for convex shapes with
    // inside truly within them.
    if (glm::dot(normal, centroid - inside) < 0) std::swap(b, c);
    indices.insert(indices.end(), {first + a, first + b, first + c});
  }
}

void NavMeshSourceGeometry::AddRound(const Vector3& center, const Vector3& axis, float radius, float halfLength) {
  if (!(radius > 0)) return;
  const Vector3 side = AnyPerpendicular(axis), other = glm::cross(axis, side);
  std::vector<Vector3> points;
  // Rings from pole to pole; the equator ring appears twice (once per half) so a capsule's
  // cylinder is the band between them.
  for (int ring = 0; ring <= kRoundRings + 1; ++ring) {
    // Rings 0 to 4 map to themselves and 5 to 9 map to 4 to 8. Rings 4 and 5 are therefore both
    // the equator, one shifted up the axis by halfLength and one down.
    const int r = ring <= kRoundRings / 2 ? ring : ring - 1;
    const float polar = glm::pi<float>() * static_cast<float>(r) / kRoundRings;
    const float shift = ring <= kRoundRings / 2 ? halfLength : -halfLength;
    for (int s = 0; s < kRoundSegments; ++s) {
      const float azimuth = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
      const Vector3 dir = axis * std::cos(polar) + (side * std::cos(azimuth) + other * std::sin(azimuth)) * std::sin(polar);
      points.push_back(center + axis * shift + dir * radius);
    }
  }
  std::vector<uint32_t> triangles;
  // Nine bands join the ten rings. The modulo closes each ring, connecting segment 15 back to 0.
  for (int ring = 0; ring <= kRoundRings; ++ring) {
    for (int s = 0; s < kRoundSegments; ++s) {
      const uint32_t a = static_cast<uint32_t>(ring * kRoundSegments + s);
      const uint32_t b = static_cast<uint32_t>(ring * kRoundSegments + (s + 1) % kRoundSegments);
      const uint32_t c = a + kRoundSegments, d = b + kRoundSegments;
      triangles.insert(triangles.end(), {a, c, d, a, d, b});  // degenerate ones at the poles are harmless
    }
  }
  AddConvex(points, triangles, center);
}

}  // namespace engine
