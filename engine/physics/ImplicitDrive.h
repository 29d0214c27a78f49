#pragma once
// An implicit spring-damper solved at the velocity level. An explicit PD force explodes for stiff
// springs at a 0.02 s step; solving F = spring·(error − dt·v') + damper·(targetVelocity − v') for
// the new velocity v' stays stable for any stiffness. The solver row aims at v* and may apply at
// most the impulse that this spring would (and never more than maxForce·dt).
#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

struct DriveRow {
  float targetVelocity = 0;  // v*, the velocity the row aims at
  float lowImpulse = 0;      // bounds of the accumulated impulse
  float highImpulse = 0;
};

// `error` = target − current position, `velocity` = the current relative velocity along the row,
// `effectiveMass` = 1 / (J·M⁻¹·Jᵀ) of the row.
inline DriveRow ImplicitDrive(float spring, float damper, float maxForce, float error, float targetVelocity,
                              float velocity, float effectiveMass, float dt) {
  DriveRow row;
  const float stiffness = damper + spring * dt;
  if (stiffness <= 0 || dt <= 0) return row;
  row.targetVelocity = (spring * error + damper * targetVelocity) / stiffness;
  const float gamma = dt * stiffness;
  float impulse = gamma * effectiveMass * (row.targetVelocity - velocity) / (effectiveMass + gamma);
  if (!std::isfinite(impulse)) impulse = effectiveMass * (row.targetVelocity - velocity);
  const float cap = maxForce * dt;
  impulse = std::clamp(impulse, -cap, cap);
  row.lowImpulse = std::min(0.0f, impulse);
  row.highImpulse = std::max(0.0f, impulse);
  return row;
}

}  // namespace engine::physics_detail
