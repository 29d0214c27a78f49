/*
 * Decides whether a contact should emit particles and, if so, fills a pooled result that describes
 * the effect. Weak contacts, those that fail key validation and those of a disabled kind end in
 * null before a result is drawn. Nothing is spawned here; Preload readies the particle pool and
 * the result pool.
 */
#include "game/effects/interactions/ThudraParticleInteraction.h"

#include "engine/serialization/Registration.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/interactions/ParticleInteractionResult.h"
#include "game/effects/interactions/ThudraParticlePool.h"

namespace bonebox {

// Each kind of contact has its own switch, and an unlisted kind emits nothing.
bool ThudraParticleInteraction::shouldEmit(int32_t interactionType) const {
  switch (interactionType) {
    case InteractionData::InteractionTypeCollision: return _emitOnCollision;
    case InteractionData::InteractionTypeSlide: return _emitOnSlide;
    case InteractionData::InteractionTypeRoll: return _emitOnRoll;
    default: return false;
  }
}

IInteractionResult* ThudraParticleInteraction::GetInteractionResult(const IInteractionData& interactionData) {
  const InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  // Strictly below the minimum is refused, so an intensity equal to it still emits.
  if (ThudraInteractionUtilities::GetCollisionIntensity(data, _collisionNormalInfluence) < _minimumVelocity) return nullptr;
  int64_t key = 0;
  // Fills the key that is stored in the result below.
  if (!ThudraInteractionUtilities::GetKeyAndValidate(data, *this, key)) return nullptr;
  if (!shouldEmit(data.InteractionType)) return nullptr;
  ParticleInteractionResult* result = nullptr;
  if (!ThudraManagerInstance::TryGetInteractionResultFromPool(interactionResultPoolKey, result) || !result) return nullptr;
  result->SetKey(key);
  result->ParticlesTemplate = _particlePrefab;
  result->OriginalData = data;
  // The loop flag and the interval settings travel together in the result; this method doesn't
  // choose between them.
  result->IsParticleLooped = _isParticleLooped;
  result->EmissionInterval = _emissionInterval;
  result->EmissionIntervalType = _emissionIntervalType;
  return result;
}

void ThudraParticleInteraction::Preload() {
  ThudraParticlePool::PreloadPoolForParticle(_particlePrefab);
  ThudraManagerInstance::CreateInteractionResultPool(interactionResultPoolKey);
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::ThudraParticleInteraction, "bonebox.ThudraParticleInteraction")
