#pragma once
// One particle interaction in play. A hit emits and releases itself at once; a continuous result
// stays with the manager, re-emitting or moving its looping effect while it is renewed.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/InteractionResult.h"
#include "game/effects/core/PoolTypes.h"
#include "game/effects/core/PooledObject.h"
#include "game/effects/core/Range.h"
#include "game/effects/interactions/ThudraParticles.h"

namespace bonebox {

class ParticleInteractionResult final : public IContinuousInteractionResult, public IPoolable {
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

  int64_t Key() const override { return _key; }
  void SetKey(int64_t key) override { _key = key; }
  bool IsAlive() const override { return _isAlive; }
  void PhysicsStep() override { _isAlive = false; }
  void KeepAlive(IInteractionResult& newResult) override;
  bool IsValid() const override { return static_cast<bool>(ParticlesTemplate); }
  void Process(IThudraObject* parent) override;
  void Dispose() override;
  void Retrieve() override { isAvailable = false; }
  void MakeAvailable() override { isAvailable = true; }
  bool IsAvailable() const override { return isAvailable; }

 private:
  int64_t _key = 0;
  bool _isAlive = false;
  float intervalCounter = 0;
  float currentEmissionIntervalTarget = 0;
  engine::Vector3 previousEmissionPosition{0};
  engine::Handle<IThudraObject> parent;
  bool isAvailable = true;
};

}  // namespace bonebox
