#pragma once
// The base of the hit reactors: each turns a hittable's Hitted into one consequence, subscribed
// from the hittable's Init to its Dispose, in list order. Like the shot reactors, each checks what
// it needs and does nothing without it.
#include "engine/core/Event.h"
#include "game/entities/interactive/MeleeContracts.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox::weapons {

class HitReactor : public IReactor<IHittable> {
 public:
  ~HitReactor() override;
  void Init(IHittable* reactSource) override;
  void Dispose() override;

 protected:
  virtual void ReactOnHit(const HitData& hitData) = 0;

  IHittable* _hittable = nullptr;

 private:
  engine::SubscriptionToken _token;
};

}  // namespace bonebox::weapons
