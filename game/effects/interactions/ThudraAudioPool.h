#pragma once
// The pools of audio sources, one per template. Game code also plays through here directly
// (gunshots, explosions) with priority 0.
#include "engine/math/Types.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/ObjectPool.h"
#include "game/effects/core/ObjectPoolGroup.h"
#include "game/effects/interactions/ThudraAudioSource.h"

namespace bonebox {

class ThudraAudioPool : public ObjectPool<ThudraAudioSourceBase> {
 public:
  static ObjectPoolGroup<ThudraAudioPool, ThudraAudioSourceBase>& poolGroup();

  static void PreloadPoolForAudioSource(const EffectTemplate& sourceTemplate);
  static ThudraAudioSourceBase* PlayAudio(const AudioInteractionResult& interactionResult, const engine::Vector3& point,
                                          int32_t priority);

  void OnDestroy() override;

 private:
  static ThudraAudioPool* PoolFor(const EffectTemplate& sourceTemplate);
};

}  // namespace bonebox
