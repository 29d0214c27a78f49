/*
 * Drives one rigidbody toward a target each physics step, and does nothing unless pinning is on
 * and both handles resolve. Position is steered by overwriting the velocity, rotation by adding a
 * torque. Both goals are world poses, built through the body's parent when local pinning is on and
 * a parent exists.
 */
#include "game/characters/skeleton/PinRigidbodyByForce.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void PinRigidbodyByForce::FixedUpdate() {
  engine::Rigidbody* pinned = body.Get();
  const engine::Transform* target = moveTo.Get();
  if (!pin || !pinned || !target) return;
  const engine::Transform* parent = pinned->transform().parent();
  const bool local = pinInLocalSpace && parent;

  const engine::Vector3 point = local ? parent->TransformPoint(target->localPosition()) : target->position();
  engine::Vector3 from = pinned->position();
  // Moving `from` as well makes the velocity below zero. Farther out, 0.2 m at strength 10 gives 2
  // m/s.
  if (glm::length(point - from) < kSnapDistance) {
    pinned->SetPosition(point);
    from = point;
  }
  pinned->SetVelocity((point - from) * followPositionStrength);

  const engine::Quaternion goal = local ? parent->rotation() * target->localRotation() : target->rotation();
  const engine::Quaternion current = pinned->rotation();
  // A quaternion and its negation are the same rotation, hence the absolute value. A near match
  // leaves only the damping.
  const float angle = std::abs(glm::dot(current, goal)) > 0.999999f ? 0.0f : engine::math::Angle(current, goal);
  // The fraction grows with the angle up to half the remaining turn: 1 gives 0.25, 2 or more gives
  // 0.5.
  const engine::Quaternion step = engine::math::Slerp(current, goal, std::min(angle, 2.0f) * 0.25f);
  // The turn still wanted, as an axis and an angle, becomes an angular acceleration.
  engine::Quaternion turn = step * engine::math::Inverse(current);
  // Takes the short way round: with w at least 0 the angle stays within 180 degrees.
  if (turn.w < 0) turn = -turn;
  const float turnDegrees = glm::degrees(2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f)));
  engine::Vector3 axis(turn.x, turn.y, turn.z);
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : engine::Vector3(0);
  const engine::Vector3 wanted =
      axis * turnDegrees * (engine::math::Pi / 180.0f) * followRotationStrength * 90.0f - 50.0f * pinned->angularVelocity();
  // Scaled by the inertia about the body's own axes, so heavy and light bodies turn alike.
  const engine::Quaternion frame = current;
  const engine::Vector3 inBody = engine::math::Inverse(frame) * wanted;
  pinned->AddTorque(frame * (inBody * pinned->inertiaTensor()));
}

ENGINE_REGISTER_COMPONENT(PinRigidbodyByForce, "bonebox.PinRigidbodyByForce")

}  // namespace bonebox
