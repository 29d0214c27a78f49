#pragma once
// The book-keeping every pooled interaction result shares: its manager key, whether it was
// renewed this physics step, and whether the pool may hand it out.
#include <cstdint>

#include "game/effects/core/InteractionResult.h"
#include "game/effects/core/PoolTypes.h"

namespace bonebox {

class PooledInteractionResult : public IContinuousInteractionResult, public IPoolable {
 public:
  int64_t Key() const override { return _key; }
  void SetKey(int64_t key) override { _key = key; }
  // Alive while renewed: each physics step clears it, and the result's processing sets it again.
  bool IsAlive() const override { return _isAlive; }
  void PhysicsStep() override { _isAlive = false; }
  void Retrieve() override { isAvailable = false; }
  void MakeAvailable() override { isAvailable = true; }
  bool IsAvailable() const override { return isAvailable; }

 protected:
  bool _isAlive = false;
  bool isAvailable = true;

 private:
  int64_t _key = 0;
};

}  // namespace bonebox
