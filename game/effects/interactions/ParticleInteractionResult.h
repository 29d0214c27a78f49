#pragma once
// One particle interaction in play. A hit emits and releases itself at once; a continuous result
// stays with the manager, re-emitting or moving its looping effect while it is renewed.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/PooledInteractionResult.h"
#include "game/effects/core/PoolTypes.h"
#include "game/effects/core/PooledObject.h"
#include "game/effects/core/Range.h"
#include "game/effects/interactions/ThudraParticles.h"

namespace bonebox {

class ParticleInteractionResult final : public PooledInteractionResult {
 public:
  // Raised after each processing; nothing in the game listens, it is a hook for observers.
  static engine::Event<ParticleInteractionResult&>& OnInteractionProcessed();

  InteractionData OriginalData;
  EffectTemplate ParticlesTemplate;  // none marks a released result
  bool IsParticleLooped = false;
  Range EmissionInterval;
  InteractionIntervalType EmissionIntervalType = InteractionIntervalType::Time;
  // The copy emitted last, with the serial of that retrieval.
  PooledCopy<ThudraParticlesBase> Particles;

  void KeepAlive(IInteractionResult& newResult) override;
  bool IsValid() const override { return static_cast<bool>(ParticlesTemplate); }
  void Process(IThudraObject* parent) override;
  void Dispose() override;

 private:
  float intervalCounter = 0;
  float currentEmissionIntervalTarget = 0;
  engine::Vector3 previousEmissionPosition{0};
  engine::Handle<IThudraObject> parent;
};

}  // namespace bonebox
