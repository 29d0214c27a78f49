#pragma once
// One decal interaction in play: a hit places one mark and releases itself; a continuous result
// leaves a trail of marks at intervals of distance or time while it is renewed.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/InteractionResult.h"
#include "game/effects/core/PoolTypes.h"
#include "game/effects/core/PooledObject.h"
#include "game/effects/core/Range.h"
#include "game/effects/interactions/ThudraDecal.h"

namespace bonebox {

class DecalInteractionResult final : public IContinuousInteractionResult, public IPoolable {
 public:
  static engine::Event<DecalInteractionResult&>& OnInteractionProcessed();

  InteractionData OriginalData;
  EffectTemplate DecalTemplate;  // none marks a released result
  Range CreationInterval;
  InteractionIntervalType CreationIntervalType = InteractionIntervalType::Distance;
  PooledCopy<ThudraDecalBase> Decal;  // the mark placed last

  int64_t Key() const override { return _key; }
  void SetKey(int64_t key) override { _key = key; }
  bool IsAlive() const override { return _isAlive; }
  void PhysicsStep() override { _isAlive = false; }
  void KeepAlive(IInteractionResult& newResult) override;
  bool IsValid() const override { return static_cast<bool>(DecalTemplate); }
  void Process(IThudraObject* parent) override;
  // Placed decals stay where they are.
  void Dispose() override;
  void Retrieve() override { isAvailable = false; }
  void MakeAvailable() override { isAvailable = true; }
  bool IsAvailable() const override { return isAvailable; }

 private:
  int64_t _key = 0;
  bool _isAlive = false;
  float intervalCounter = 0;
  float currentCreationIntervalTarget = 0;
  engine::Vector3 previousCreationPosition{0};
  engine::Handle<IThudraObject> parent;
  bool isAvailable = true;
};

}  // namespace bonebox
