/*
 * Keeps pools of reusable particle effect copies, grouped by template, and plays bursts from them.
 * An emit request resolves its template to a pool, asks that pool for a copy at the given priority
 * and hands the contact data to the copy. The pools hang on one shared group, which a pool leaves
 * when it is destroyed.
 */
#include "game/effects/interactions/ThudraParticlePool.h"

#include "engine/platform/Log.h"
#include "game/effects/interactions/ParticleInteractionResult.h"

namespace bonebox {

ObjectPoolGroup<ThudraParticlePool, ThudraParticlesBase>& ThudraParticlePool::poolGroup() {
  static ObjectPoolGroup<ThudraParticlePool, ThudraParticlesBase> group;
  return group;
}

ThudraParticlePool* ThudraParticlePool::PoolFor(const EffectTemplate& particleTemplate) {
  const ThudraParticlesBase* settings = particleTemplate.GetComponent<ThudraParticlesBase>();
  // An empty template yields null silently; a real template without the component is a setup
  // mistake and gets logged.
  if (!settings) {
    if (particleTemplate)
      engine::log::Error("[THUDRA] Particle template \"" + particleTemplate.Get()->name() +
                         "\" has no ThudraParticles component.");
    return nullptr;
  }
  ThudraParticlePool* pool = nullptr;
  poolGroup().GetOrCreatePool(particleTemplate, settings->PoolSize(), settings->PoolFallbackMode(), pool);
  return pool;
}

// Runs the lookup for its side effect, so the pool can exist before the first burst needs it.
void ThudraParticlePool::PreloadPoolForParticle(const EffectTemplate& particleTemplate) { PoolFor(particleTemplate); }

ThudraParticlesBase* ThudraParticlePool::EmitParticles(const ParticleInteractionResult& interactionResult,
                                                       const engine::Vector3& point, const engine::Vector3& normal,
                                                       int32_t priority) {
  if (!interactionResult.ParticlesTemplate) return nullptr;
  ThudraParticlePool* pool = PoolFor(interactionResult.ParticlesTemplate);
  if (!pool) return nullptr;
  ThudraParticlesBase* copy = nullptr;
  if (!pool->GetObject(priority, copy)) return nullptr;
  copy->EmitParticles(interactionResult, point, normal);
  return copy;
}

void ThudraParticlePool::OnDestroy() {
  ObjectPool<ThudraParticlesBase>::OnDestroy();
  // Without this the group would keep an entry for a destroyed pool.
  poolGroup().Remove(this);
}

}  // namespace bonebox
