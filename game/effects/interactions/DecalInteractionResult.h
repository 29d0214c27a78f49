#pragma once
// One decal interaction in play: a hit places one mark and releases itself; a continuous result
// leaves a trail of marks at intervals of distance or time while it is renewed.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/PooledInteractionResult.h"
#include "game/effects/core/PoolTypes.h"
#include "game/effects/core/PooledObject.h"
#include "game/effects/core/Range.h"
#include "game/effects/interactions/ThudraDecal.h"

namespace bonebox {

class DecalInteractionResult final : public PooledInteractionResult {
 public:
  static engine::Event<DecalInteractionResult&>& OnInteractionProcessed();

  InteractionData OriginalData;
  EffectTemplate DecalTemplate;  // none marks a released result
  Range CreationInterval;
  InteractionIntervalType CreationIntervalType = InteractionIntervalType::Distance;
  PooledCopy<ThudraDecalBase> Decal;  // the mark placed last

  void KeepAlive(IInteractionResult& newResult) override;
  bool IsValid() const override { return static_cast<bool>(DecalTemplate); }
  void Process(IThudraObject* parent) override;
  // Placed decals stay where they are.
  void Dispose() override;

 private:
  float intervalCounter = 0;
  float currentCreationIntervalTarget = 0;
  engine::Vector3 previousCreationPosition{0};
  engine::Handle<IThudraObject> parent;
};

}  // namespace bonebox
