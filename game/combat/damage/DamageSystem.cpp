/*
 * Turns each damage heard from the listed senders into health loss, then possible death of the
 * puppet, then DamageTaked, so its handlers already see the new health and last sender.
 */
#include "game/combat/damage/DamageSystem.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void DamageSystem::OnEnable() {
  if (!_healthContainer.Get()) _healthContainer = GetComponent<HealthContainer>();
  _listener.Listen(_damageSenders, [this](const Damage& damage, DamageSender*) { React(damage); });
}

void DamageSystem::React(const Damage& damage) {
  // Without a container the sender is still stored and the event raised.
  if (HealthContainer* health = _healthContainer.Get()) {
    health->DecreaseHealthCount(TruncateDamage(damage.DamageCount));
    if (health->IsHealthEnded())
      if (engine::PuppetMaster* puppet = _characterActiveRagdoll.Get()) puppet->Kill();
  }
  _lastDamageSender = damage.DamageSender;
  DamageTaked.Raise(damage);
}

ENGINE_REGISTER_COMPONENT(DamageSystem, "bonebox.DamageSystem")

}  // namespace bonebox
