/*
 * Turns a contact into a request for a decal, or into null when the contact doesn't qualify. The
 * tests run from intensity through key validation to the kind of contact, and a pooled result is
 * taken only after they pass. Preload prepares both the decal pool and the pool of results.
 */
#include "game/effects/interactions/ThudraDecalInteraction.h"

#include "engine/serialization/Registration.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/interactions/DecalInteractionResult.h"
#include "game/effects/interactions/ThudraDecalPool.h"

namespace bonebox {

// An interaction type not listed here never leaves a mark.
bool ThudraDecalInteraction::shouldCreate(int32_t interactionType) const {
  switch (interactionType) {
    case InteractionData::InteractionTypeCollision: return _createOnCollision;
    case InteractionData::InteractionTypeSlide: return _createOnSlide;
    case InteractionData::InteractionTypeRoll: return _createOnRoll;
    default: return false;
  }
}

IInteractionResult* ThudraDecalInteraction::GetInteractionResult(const IInteractionData& interactionData) {
  const InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  // The limit itself passes: with a minimum of 2, an intensity of 1.9 is refused and 2.0 accepted.
  if (ThudraInteractionUtilities::GetCollisionIntensity(data, _collisionNormalInfluence) < _minimumVelocity) return nullptr;
  int64_t key = 0;
  if (!ThudraInteractionUtilities::GetKeyAndValidate(data, *this, key)) return nullptr;
  if (!shouldCreate(data.InteractionType)) return nullptr;
  DecalInteractionResult* result = nullptr;
  // Taken last, so a refused contact never holds a pooled result.
  if (!ThudraManagerInstance::TryGetInteractionResultFromPool(interactionResultPoolKey, result) || !result) return nullptr;
  // The result is a reused object, so these assignments must replace what its previous use left
  // behind.
  result->SetKey(key);
  result->DecalTemplate = _decalPrefab;
  result->OriginalData = data;
  result->CreationInterval = _creationInterval;
  result->CreationIntervalType = _creationIntervalType;
  return result;
}

void ThudraDecalInteraction::Preload() {
  ThudraDecalPool::PreloadPoolForDecal(_decalPrefab);
  // Uses the same key as GetInteractionResult, which draws from this pool.
  ThudraManagerInstance::CreateInteractionResultPool(interactionResultPoolKey);
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::ThudraDecalInteraction, "bonebox.ThudraDecalInteraction")
