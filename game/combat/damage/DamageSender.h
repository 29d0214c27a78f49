#pragma once
// The damage entry point of things without body parts (props, targets, older rigs). It relays
// what it takes through its own OnDamageTaked, which the applyer, the damage system, the observer
// and the reactor listen to. It leaves the interface's DamageTaken silent on purpose: listeners
// of a sender subscribe through OnDamageTaked.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/combat/damage/DamageContracts.h"

namespace bonebox {

class DamageSender : public engine::Component, public IDamageable {
 public:
  engine::Event<Damage, DamageSender*> OnDamageTaked;

  void TakeDamage(const Damage& damage) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

}  // namespace bonebox
