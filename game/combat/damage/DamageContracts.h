#pragma once
// What harm reaches: a damageable takes a Damage record and tells its listeners; a detachable is a
// part that can come off. What detaching does is each implementation's own.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/combat/damage/Damage.h"

namespace bonebox {

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  engine::Event<Damage, IDamageable*> DamageTaken;
  virtual void TakeDamage(const Damage& damage) = 0;
};

enum class DetachType : int32_t { Tear = 0, Cut = 1, Smash = 2 };

class IDetachable {
 public:
  virtual ~IDetachable() = default;
  engine::Event<IDetachable*, DetachType> DetachSignal;
  virtual bool Detached() const = 0;
  virtual void Detach(DetachType type) = 0;
  virtual void ReduceAttach(int reduceValue, DetachType type) = 0;
};

}  // namespace bonebox
