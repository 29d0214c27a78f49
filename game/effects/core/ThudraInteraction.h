#pragma once
// An interaction asset (particles, decal or sound) inside a material's interaction set, and the
// rules every interaction shares: how strong an interaction is and how a continuous one is keyed
// and admitted.
#include <cstdint>

#include "engine/core/Asset.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/InteractionResult.h"

namespace bonebox {

class IThudraInteraction {
 public:
  virtual ~IThudraInteraction() = default;
  // A result to store, or null when this interaction does not answer the data.
  virtual IInteractionResult* GetInteractionResult(const IInteractionData& interactionData) = 0;
  // Creates the effect pool and the result pool ahead of use.
  virtual void Preload() = 0;
};

class ThudraInteractionBase : public engine::Asset, public IThudraInteraction {};

struct ThudraInteractionUtilities {
  // speed × (b + (1 − influence)(1 − b)), with b the head-on share for hits and the along-surface
  // share for the other types (1 without a normal).
  static float GetCollisionIntensity(const InteractionData& interactionData, float collisionNormalInfluence);
  // Collisions pass with key 0. Continuous data pass when the manager already holds their key or
  // still has a free slot.
  static bool GetKeyAndValidate(const InteractionData& interactionData, const engine::Object& interaction,
                                int64_t& key);
  // k2 + (k1 + k2)(k1 + k2 + 1) / 2, wrapping in unsigned 64-bit arithmetic.
  static int64_t cantorPairing(int64_t k1, int64_t k2);
};

}  // namespace bonebox
