/*
 * Turns one trigger pull into a flying copy of a template: the main camera gives the aim point,
 * the copy appears at the muzzle, turns, is pushed, and is then reported. Each stage uses the
 * result of the one before it, and an early return ends the shot without a report.
 */
#include "game/combat/ranged/older/ProjectileFirearm.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"

namespace bonebox::older {

void ProjectileFirearm::TryShot(engine::Transform* shotPosition) {
  engine::Transform* muzzle = shotPosition ? shotPosition : ProjectilePosition();
  engine::Camera* camera = engine::Camera::main();
  if (!muzzle || !camera || !_projectile) return;  // nowhere to launch from, no view, nothing to launch
  const engine::Transform& view = camera->transform();
  engine::RaycastHit hit;
  // The ray starts at the camera, so the gun aims at what the player sees even though the muzzle
  // sits elsewhere. On a miss from (0, 2, 0) along (0, 0, 1), the target is (0, 2, 100).
  const engine::Vector3 target =
      engine::Physics::Raycast(view.position(), view.forward(), hit, kReach, _layerMask, engine::QueryTriggerInteraction::Ignore)
          ? hit.point
          : view.position() + view.forward() * kReach;
  engine::InstantiateOptions options;
  options.position = muzzle->position();
  options.rotation = muzzle->rotation();
  engine::GameObject* copy = engine::Instantiate(*_projectile.get(), options);
  if (!copy) return;
  const engine::Vector3 toTarget = target - copy->transform().position();
  // A target practically on top of the copy has no usable direction, and normalizing it would
  // divide by about zero, so the copy then keeps the muzzle's rotation.
  if (glm::length(toTarget) > 1e-5f) copy->transform().SetRotation(engine::math::LookRotation(glm::normalize(toTarget)));
  engine::Rigidbody* body = copy->GetComponent<engine::Rigidbody>();
  if (!body) return;
  const engine::Vector3 forward = copy->transform().forward();
  if (_projectileForce) body->AddForce(forward * _projectileForce->Force(), _projectileForce->ForceMode());
  // Listeners get the muzzle's direction, which can differ from the line of flight, and they hear
  // of the shot even when no force is set.
  NotifyAboutShot(ProjectileShot(this, copy, muzzle->forward()));
}

void ProjectilesCapsule::OnEnable() { engine::Engine::Current().Destroy(this); }

ENGINE_REGISTER_COMPONENT(ProjectileFirearm, "bonebox.older.ProjectileFirearm")
ENGINE_REGISTER_COMPONENT(ProjectilesCapsule, "bonebox.older.ProjectilesCapsule")

}  // namespace bonebox::older
