/*
 * Steers by adding to the body's angular velocity directly rather than by applying torque, so mass
 * and inertia do not change the gain. FixedUpdate places the back target, sums the pulls of both
 * targets, then decides whether rotation is frozen. Update only records the heading that
 * MovingDirection returns and has no part in the steering.
 */
#include "game/entities/props/PhysicalBodyMovement.h"

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

// The roll axis towards `to`: unit, or zero when `to` lies straight above or below.
engine::Vector3 RollAxis(const engine::Vector3& to) {
  // For `to` = (0, 5, 3) the cross product is (3, 0, 0) and the axis (1, 0, 0): spin about +x
  // rolls a ball towards +z. Dividing by the length makes the pull independent of distance.
  const engine::Vector3 axis = glm::cross(engine::Vector3(0, 1, 0), to);
  const float length = glm::length(axis);
  return length > 1e-6f ? axis / length : engine::Vector3(0);
}

}  // namespace

void PhysicalBodyMovement::Update() {
  engine::Rigidbody* body = _selfRigidbody.Get();
  if (!body) return;
  const engine::Vector3 velocity = body->velocity();
  const float speed = glm::length(velocity);
  // A body at rest gets a zero heading instead of a division by zero.
  movingDirection = oldMovingDirection = speed > 1e-6f ? velocity / speed : engine::Vector3(0);
}

void PhysicalBodyMovement::FixedUpdate() {
  engine::Rigidbody* body = _selfRigidbody.Get();
  engine::Transform* target = _movementTarget.Get();
  if (!body || !target) return;
  const engine::Vector3 at = body->position();
  const engine::Vector3 foot = at - engine::Vector3(0, kGroundOffset, 0);
  engine::Transform* back = _backMovementTarget.Get();
  if (back && _planeProject) {
    const engine::Vector3 plane = _planeProject->position();
    // Sharing the height of `foot` makes the distance tested below purely horizontal.
    back->SetPosition({plane.x, at.y - kGroundOffset, plane.z});
  }
  // There is no time step in this sum, so the gain depends on the physics rate: a `_torqueForce`
  // of 0.1 at 50 steps a second adds 5 rad/s every second.
  engine::Vector3 spin = body->angularVelocity() + _torqueForce * RollAxis(target->position() - at);
  if (back && glm::distance(back->position(), foot) > _distanceToStartBackForce)
    spin += _backTorqueForce * RollAxis(back->position() - at);
  body->SetAngularVelocity(spin);
  // The comparison is strict, so a `_distanceToStop` of 0 never freezes the body.
  const bool arrived = glm::distance(target->position(), foot) < _distanceToStop;
  const auto constraints = static_cast<uint32_t>(body->constraints());
  const auto frozen = static_cast<uint32_t>(engine::RigidbodyConstraints::FreezeRotation);
  // Only the rotation bits change; position constraints set elsewhere survive, and the freeze
  // lifts once the target moves away.
  const uint32_t wanted = arrived ? constraints | frozen : constraints & ~frozen;
  if (wanted != constraints) body->SetConstraints(engine::RigidbodyConstraints(wanted));
}

ENGINE_REGISTER_COMPONENT(PhysicalBodyMovement, "bonebox.PhysicalBodyMovement")

}  // namespace bonebox
