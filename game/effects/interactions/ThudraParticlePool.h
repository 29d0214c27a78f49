#pragma once
// The pools of particle effects, one per template. Game code also emits through here directly
// (muzzle flashes, explosions) with priority 0.
#include "engine/math/Types.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/ObjectPool.h"
#include "game/effects/core/ObjectPoolGroup.h"
#include "game/effects/interactions/ThudraParticles.h"

namespace bonebox {

class ThudraParticlePool : public ObjectPool<ThudraParticlesBase> {
 public:
  static ObjectPoolGroup<ThudraParticlePool, ThudraParticlesBase>& poolGroup();

  static void PreloadPoolForParticle(const EffectTemplate& particleTemplate);
  // The copy that emitted, or null (no template, no pool, or every copy busy and none to take).
  static ThudraParticlesBase* EmitParticles(const ParticleInteractionResult& interactionResult,
                                            const engine::Vector3& point, const engine::Vector3& normal,
                                            int32_t priority);

  void OnDestroy() override;

 private:
  static ThudraParticlePool* PoolFor(const EffectTemplate& particleTemplate);
};

}  // namespace bonebox
