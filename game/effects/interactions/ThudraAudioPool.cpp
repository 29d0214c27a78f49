/*
 * Plays a sound effect by borrowing a copy from the pool that belongs to its template. The static
 * entry points look that pool up through one shared group, which creates it on first use, so
 * preloading just moves that work earlier. A request that finds no template, pool or copy yields
 * null, so callers must check the result.
 */
#include "game/effects/interactions/ThudraAudioPool.h"

#include "engine/platform/Log.h"
#include "game/effects/interactions/AudioInteractionResult.h"

namespace bonebox {

ObjectPoolGroup<ThudraAudioPool, ThudraAudioSourceBase>& ThudraAudioPool::poolGroup() {
  static ObjectPoolGroup<ThudraAudioPool, ThudraAudioSourceBase> group;
  return group;
}

// An unset template returns null silently; a set one without the component also logs an error.
ThudraAudioPool* ThudraAudioPool::PoolFor(const EffectTemplate& sourceTemplate) {
  const ThudraAudioSourceBase* settings = sourceTemplate.GetComponent<ThudraAudioSourceBase>();
  if (!settings) {
    if (sourceTemplate)
      engine::log::Error("[THUDRA] Audio source template \"" + sourceTemplate.Get()->name() +
                         "\" has no ThudraAudioSource component.");
    return nullptr;
  }
  ThudraAudioPool* pool = nullptr;
  // Size and fallback mode are read from the template's own component, not from a copy.
  poolGroup().GetOrCreatePool(sourceTemplate, settings->PoolSize(), settings->PoolFallbackMode(), pool);
  return pool;
}

void ThudraAudioPool::PreloadPoolForAudioSource(const EffectTemplate& sourceTemplate) { PoolFor(sourceTemplate); }

ThudraAudioSourceBase* ThudraAudioPool::PlayAudio(const AudioInteractionResult& interactionResult,
                                                  const engine::Vector3& point, int32_t priority) {
  if (!interactionResult.AudioSourceTemplate) return nullptr;
  ThudraAudioPool* pool = PoolFor(interactionResult.AudioSourceTemplate);
  if (!pool) return nullptr;
  ThudraAudioSourceBase* copy = nullptr;
  if (!pool->GetObject(priority, copy)) return nullptr;
  copy->PlayAudio(interactionResult, point);
  return copy;
}

void ThudraAudioPool::OnDestroy() {
  ObjectPool<ThudraAudioSourceBase>::OnDestroy();
  // Leaves the shared group, which outlives this pool, so that later lookups don't find a
  // destroyed one.
  poolGroup().Remove(this);
}

}  // namespace bonebox
