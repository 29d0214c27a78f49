#pragma once
// The base of the explosion reactors: each turns an explosive's Exploded into one consequence,
// subscribed from the explosive's Init to its Dispose. Like every reactor it never fails: a
// contact that does not qualify is skipped and the others still act.
#include "engine/core/Event.h"
#include "game/combat/explosions/ExplosionContracts.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class ExplodeReactor : public IReactor<IExplodeable> {
 public:
  ~ExplodeReactor() override;
  void Init(IExplodeable* explodeable) override;
  void Dispose() override;
  virtual void ReactOnExplode(const ExplosionData& data) = 0;

 protected:
  IExplodeable* _explodeable = nullptr;

 private:
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
