/*
 * Plays one pooled burst: the copy is moved to the contact, turned according to its rotation mode,
 * and its particle systems are cleared and restarted. Awake collects the systems that the other
 * methods walk through, so it has to run before a burst can show anything. Update then watches
 * those systems and gives the copy back when they have all died out.
 */
#include "game/effects/interactions/ThudraParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"
#include "game/effects/interactions/ParticleInteractionResult.h"

namespace bonebox {

void ThudraParticles::Awake() {
  // Cleared first so that a repeated Awake does not list a system twice.
  particles.clear();
  for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    particles.emplace_back(system);
}

void ThudraParticles::EmitParticles(const ParticleInteractionResult& interactionResult, const engine::Vector3& point,
                                    const engine::Vector3& normal) {
  // Placed before the systems restart, so the new burst begins at the new contact and not at the
  // previous one.
  UpdateTransform(point, normal, interactionResult.OriginalData.Velocity);
  // A copy taken over from another user is reset here: its old particles go, the burst restarts.
  for (auto& handle : particles) {
    if (engine::ParticleSystem* system = handle.Get()) {
      system->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
      system->Play(false);
    }
  }
  if (Emmited.HasSubscribers()) Emmited.Raise(*this);
}

void ThudraParticles::UpdateTransform(const engine::Vector3& point, const engine::Vector3& normal,
                                      const engine::Vector3& velocity) {
  transform().SetPosition(point);
  switch (_rotationMode) {
    case ParticleRotationMode::AlignToNormal:
      transform().SetRotation(AlignmentAxisUtilities::GetRotationForAlignment(_axis, normal));
      break;
    case ParticleRotationMode::AlignToVelocity:
      transform().SetRotation(AlignmentAxisUtilities::GetRotationForAlignment(_axis, velocity));
      break;
    case ParticleRotationMode::AlignToNormalAndVelocity:
      transform().SetRotation(AlignmentAxisUtilities::GetVelocityRotation(_axis, normal, velocity));
      break;
    // The copy keeps the rotation it already has, while the position is still updated above.
    case ParticleRotationMode::NoRotation:
      break;
  }
}

void ThudraParticles::Stop() {
  for (auto& handle : particles)
    if (engine::ParticleSystem* system = handle.Get()) system->Stop(true, engine::ParticleStopBehavior::StopEmitting);
}

bool ThudraParticles::AnySystemAlive() const {
  // Handles that no longer resolve are skipped; with no live handle left the result is false, and
  // Update frees the copy.
  for (const auto& handle : particles)
    if (const engine::ParticleSystem* system = handle.Get(); system && system->IsAlive(false)) return true;
  return false;
}

void ThudraParticles::Update() {
  // The availability test comes first, so a copy already back in its pool is not returned again.
  if (!IsAvailable() && !AnySystemAlive()) MakeAvailable();
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraParticles, "bonebox.ThudraParticles")
