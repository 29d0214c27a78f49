/*
 * Emits particles at a contact and keeps the effect going while the contact is renewed. Process
 * makes the first emission and sets the point, counter and random target that KeepAlive later
 * measures against. KeepAlive either moves a looping copy that is still owned or emits again once
 * the target is reached. Dispose stops an owned continuous copy and frees the result for reuse.
 */
#include "game/effects/interactions/ParticleInteractionResult.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/interactions/ThudraParticlePool.h"

namespace bonebox {

engine::Event<ParticleInteractionResult&>& ParticleInteractionResult::OnInteractionProcessed() {
  static engine::Event<ParticleInteractionResult&> event;
  return event;
}

void ParticleInteractionResult::Process(IThudraObject* parentObject) {
  parent = parentObject;
  Particles = PooledCopy<ThudraParticlesBase>(ThudraParticlePool::EmitParticles(
      *this, OriginalData.Point, OriginalData.Normal,
      InteractionResultExtensions::GetPriority(OriginalData.PriorityOverride, parentObject)));
  _isAlive = true;
  currentEmissionIntervalTarget = EmissionInterval.RandomInRange();
  previousEmissionPosition = OriginalData.Point;
  // A result object reused from its pool starts counting afresh.
  intervalCounter = 0;
  if (OnInteractionProcessed().HasSubscribers()) OnInteractionProcessed().Raise(*this);
  // The burst plays out on its own; its copy returns to the pool when its systems die.
  if (OriginalData.InteractionType == InteractionData::InteractionTypeCollision) Dispose();
}

void ParticleInteractionResult::KeepAlive(IInteractionResult& newResultBase) {
  auto& newResult = static_cast<ParticleInteractionResult&>(newResultBase);
  const InteractionData& latest = newResult.OriginalData;
  _isAlive = true;
  ThudraParticlesBase* owned = Particles.Owned();
  // A looping effect follows the contact and skips the interval. If its copy is no longer owned,
  // control falls through and a new one is emitted once the interval is reached.
  if (IsParticleLooped && owned) {
    owned->UpdateTransform(latest.Point, latest.Normal, latest.Velocity);
    return;
  }
  const float counter = EmissionIntervalType == InteractionIntervalType::Distance
                            ? glm::distance(previousEmissionPosition, latest.Point)
                            : intervalCounter + engine::Time::fixedDeltaTime();
  intervalCounter = counter;
  // In time mode, a target of 0.05 with steps of 0.02 counts 0.02, 0.04, 0.06 and emits on the
  // third call.
  if (counter < currentEmissionIntervalTarget) return;
  currentEmissionIntervalTarget = EmissionInterval.RandomInRange();
  // OriginalData stays that of the first contact; only the point and normal passed here are new.
  Particles = PooledCopy<ThudraParticlesBase>(ThudraParticlePool::EmitParticles(
      *this, latest.Point, latest.Normal,
      InteractionResultExtensions::GetPriority(OriginalData.PriorityOverride, parent.Get())));
  intervalCounter = 0;
  previousEmissionPosition = latest.Point;
}

void ParticleInteractionResult::Dispose() {
  // Only a copy still ours is stopped: one the pool gave to another request plays for it now.
  if (ThudraParticlesBase* owned = Particles.Owned();
      owned && OriginalData.InteractionType != InteractionData::InteractionTypeCollision)
    owned->Stop();
  // Cleared after the ownership test above, which needs the handle. A collision's copy is let go
  // without being stopped.
  Particles.Reset();
  ParticlesTemplate = EffectTemplate();
  parent = nullptr;
  _isAlive = false;
  isAvailable = true;
}

}  // namespace bonebox
