/*
 * Finds a collider's extent in two steps: a box in the collider's own space, then a box around its
 * eight corners once they are carried into the requested space. An unsupported shape or a mesh
 * without vertices gives no value, which goes straight on to the caller. The result is aligned to
 * the requested space's axes, so for a turned collider it can be larger than the shape.
 */
#include "game/entities/interactive/ColliderShapeBounds.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace bonebox {

namespace {

// The shape's box in its own object's space.
std::optional<engine::Bounds> LocalShapeBounds(const engine::Collider& collider) {
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
    return engine::Bounds{box->center(), glm::abs(box->size()) * 0.5f};
  if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    // The radius follows the largest scale axis, so the box does too.
    const glm::vec3 scale = glm::abs(sphere->transform().lossyScale());
    const float largest = std::max({scale.x, scale.y, scale.z});
    // Dividing by the axis scale cancels what the matrix applies later: radius 1 under scale (2,
    // 1, 1) gives half sizes (1, 2, 2), which end up as 2 on each axis. The floor prevents
    // division by zero on a flattened axis.
    const glm::vec3 perAxis = glm::vec3(sphere->radius() * largest) / glm::max(scale, glm::vec3(1e-6f));
    return engine::Bounds{sphere->center(), perAxis};
  }
  if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    glm::vec3 extents(capsule->radius());
    const int axis = std::clamp(capsule->direction(), 0, 2);
    // The height includes the round caps; when it is below the diameter, the radius wins and the
    // box is that of a sphere.
    extents[axis] = std::max(capsule->radius(), capsule->height() * 0.5f);
    return engine::Bounds{capsule->center(), extents};
  }
  if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
    if (mesh->vertices().empty()) return std::nullopt;
    engine::Bounds box{mesh->vertices().front(), glm::vec3(0)};
    for (const engine::Vector3& v : mesh->vertices()) box.Encapsulate(v);
    return box;
  }
  return std::nullopt;
}

}  // namespace

std::optional<engine::Bounds> ColliderShapeBounds(const engine::Collider& collider, const engine::Transform& space) {
  const std::optional<engine::Bounds> local = LocalShapeBounds(collider);
  if (!local) return std::nullopt;
  const glm::mat4 toSpace = space.worldToLocalMatrix() * collider.transform().localToWorldMatrix();
  const engine::Vector3 lo = local->min(), hi = local->max();
  std::optional<engine::Bounds> result;
  for (int corner = 0; corner < 8; ++corner) {
    // The low three bits of the counter choose lo or hi for x, y and z: corner 5 is binary 101 and
    // gives (hi.x, lo.y, hi.z).
    const glm::vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    const glm::vec3 q = glm::vec3(toSpace * glm::vec4(p, 1));
    if (result) result->Encapsulate(q);
    else result = engine::Bounds{q, glm::vec3(0)};
  }
  return result;
}

}  // namespace bonebox
