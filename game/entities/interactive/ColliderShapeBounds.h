#pragma once
// The box around a collider's shape in the space of another transform, read from the shape's own
// settings rather than from the physics world, so that it answers on a template that has never
// been placed as well as on a live object.
#include <optional>

#include "engine/math/Bounds.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace bonebox {

// Box, sphere, capsule and mesh colliders; nothing for other shapes (wheels are no part of a
// body's extent).
std::optional<engine::Bounds> ColliderShapeBounds(const engine::Collider& collider, const engine::Transform& space);

}  // namespace bonebox
