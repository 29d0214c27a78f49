/*
 * Builds the dent record shared by shots and explosions, and queues it when a shot lands on a
 * vehicle. The shot only selects the deformer.
 */
#include "game/vehicles/deformation/DeformVehicleAfterShot.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/deformation/CrashDeformation.h"

namespace bonebox {

DamageData DeformRecord(const CrashDeformation& deformer, float force, float multiplier, float massFactor) {
  DamageData data;
  const engine::Vector3 own = deformer.transform().position();
  const engine::Vector3 center = deformer.Center() ? deformer.Center()->position() : own;
  data.DamagePoint = center;
  // The same value on all three world axes makes the force longer than the setting: 10 gives a
  // length of about 17.3.
  data.DamageForce = engine::Vector3(force);
  const engine::Vector3 offset = center - own;
  const float length = glm::length(offset);
  // The normal points from the deformer's position to the aim point; the test avoids dividing by
  // zero when they coincide.
  data.SurfaceNormal = length > 1e-5f ? offset / length : engine::Vector3(0);
  data.MassFactor = massFactor;
  data.DamageMultiplier = multiplier;
  data.FromStayCollision = false;
  return data;
}

void DeformVehicleAfterShot::ReactOnShot(const ShotData& shot) {
  // Shots without a collider, a body or a deformer above it leave nothing queued.
  if (!shot.ShotCollider) return;
  engine::Rigidbody* body = shot.ShotCollider->attachedRigidbody();
  if (!body) return;
  auto* deformer = body->gameObject().GetComponentInParent<CrashDeformation>();
  if (!deformer) return;
  deformer->AddDamageToQueue(DeformRecord(*deformer, _deformForce, _deformMultiplier, _massFactor));
}

ENGINE_REGISTER_TYPE(DeformVehicleAfterShot, "bonebox.DeformVehicleAfterShot", IReactor<IShootable>)

}  // namespace bonebox
