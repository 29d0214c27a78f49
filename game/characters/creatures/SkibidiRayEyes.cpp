/*
 * Switches the two beams and their sound together and stretches the beams to a given point. Each
 * ray drives its own line and particles, and any part that is not assigned is skipped.
 */
#include "game/characters/creatures/SkibidiRayEyes.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void SkibidiRay::Activate() {
  _isActive = true;
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(true);
  if (engine::ParticleSystem* particles = _particles.Get()) particles->Play();
}

void SkibidiRay::Deactivate() {
  // The flag changes even when the line or particles are absent, so IsActive reports the last
  // request.
  _isActive = false;
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(false);
  if (engine::ParticleSystem* particles = _particles.Get()) particles->Stop();
}

void SkibidiRayEyes::Shot() {
  if (engine::AudioSource* source = _laserSource.Get()) source->Play();
  for (SkibidiRay* ray : {_leftRay.Get(), _rightRay.Get()})
    if (ray) ray->Activate();
}

void SkibidiRayEyes::StopShooting() {
  if (engine::AudioSource* source = _laserSource.Get()) source->Stop();
  for (SkibidiRay* ray : {_leftRay.Get(), _rightRay.Get()})
    if (ray) ray->Deactivate();
}

void SkibidiRayEyes::SetTargetPosition(const engine::Vector3& position) {
  for (SkibidiRay* ray : {_leftRay.Get(), _rightRay.Get()}) {
    if (!ray) continue;
    // The line is looked up on the ray's own object, not through its serialized handle.
    auto* line = ray->gameObject().GetComponent<engine::LineRenderer>();
    if (!line) continue;
    // The line needs two points before indices 0 and 1 can be set.
    line->SetPositionCount(2);
    line->SetPosition(0, ray->transform().position());
    line->SetPosition(1, position);
  }
}

ENGINE_REGISTER_COMPONENT(SkibidiRay, "bonebox.SkibidiRay")
ENGINE_REGISTER_COMPONENT(SkibidiRayEyes, "bonebox.SkibidiRayEyes")

}  // namespace bonebox
