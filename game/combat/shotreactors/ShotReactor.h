#pragma once
// The base of the shot reactors: each turns a gun's Shoted into one consequence, subscribed from
// the gun's Init to its Dispose. Reactors never fail: each checks what it needs (a collider, a
// body behind it, a component) and does nothing without it, so a miss only reaches the reactors
// that act on misses.
#include "engine/core/Event.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class ShotReactor : public IReactor<IShootable> {
 public:
  ~ShotReactor() override;
  void Init(IShootable* reactSource) override;
  void Dispose() override;

 protected:
  virtual void ReactOnShot(const ShotData& shotData) = 0;

  IShootable* _shootable = nullptr;

 private:
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
