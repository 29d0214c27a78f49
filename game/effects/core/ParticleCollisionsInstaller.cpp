#include "game/effects/core/ParticleCollisionsInstaller.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

bool ParticleCollisionsInstaller::RaycastSegment(engine::Vector3 from, engine::Vector3 to, int mask,
                                                 engine::ParticleCollisionHit& hit) {
  // A ray that starts on a face, or ends exactly on it, does not hit it; a particle whose step
  // ended on a wall would then pass through on the next. So each step's ray starts a little
  // behind it, less than the gap a bounced particle is left at, and reaches a little beyond.
  constexpr float kOverlap = 5e-4f;
  const engine::Vector3 segment = to - from;
  const float length = glm::length(segment);
  if (length <= 0) return false;
  const engine::Vector3 direction = segment / length;
  engine::RaycastHit found;
  if (!engine::Physics::Raycast(from - direction * kOverlap, direction, found, length + 2 * kOverlap, mask,
                                engine::QueryTriggerInteraction::Ignore))
    return false;
  hit.point = found.point;
  hit.normal = found.normal;
  hit.colliderId = static_cast<int>(found.collider->GetInstanceID());
  hit.object = &found.collider->gameObject();
  return true;
}

void ParticleCollisionsInstaller::Awake() {
  engine::ParticleSystem::SetCollisionQuery(&ParticleCollisionsInstaller::RaycastSegment);
}

void ParticleCollisionsInstaller::OnDestroy() {
  engine::ParticleSystem::SetCollisionQuery(nullptr);
}

ENGINE_REGISTER_COMPONENT(ParticleCollisionsInstaller, "bonebox.ParticleCollisionsInstaller")

}  // namespace bonebox
