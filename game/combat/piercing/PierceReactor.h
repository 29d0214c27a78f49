#pragma once
// The base of the pierce reactors: each turns a piercer's Pierce into one consequence, subscribed
// from the piercer's Init to its Dispose. A reactor does nothing when the record names no pierced
// collider or the collider lacks what the reactor looks for.
#include "engine/core/Event.h"
#include "game/combat/piercing/PiercingContracts.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class PierceReactor : public IReactor<IPiercer> {
 public:
  void Init(IPiercer* reactSource) override;
  void Dispose() override;

 protected:
  virtual void ReactOnPierce(const PierceData& reactData) = 0;

  IPiercer* _piercer = nullptr;

 private:
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
