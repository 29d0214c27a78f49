/*
 * Passes each damage on unchanged with itself as the sender, skipping the raise when nobody is
 * subscribed.
 */
#include "game/combat/damage/DamageSender.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void DamageSender::TakeDamage(const Damage& damage) {
  if (OnDamageTaked.HasSubscribers()) OnDamageTaked.Raise(damage, this);
}

ENGINE_REGISTER_TYPE(DamageSender, "bonebox.DamageSender", ::engine::Component, ::bonebox::IDamageable)

}  // namespace bonebox
