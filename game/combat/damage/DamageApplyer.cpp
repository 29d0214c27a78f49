/*
 * Subtracts the damage of the listed senders from one health container, with no multiplier, while
 * enabled.
 */
#include "game/combat/damage/DamageApplyer.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void DamageApplyer::OnEnable() {
  if (!_healthContainer.Get()) _healthContainer = GetComponent<HealthContainer>();
  _listener.Listen(_damageSenders, [this](const Damage& damage, DamageSender*) {
    // Looked up at each damage, so a container set later is used.
    if (HealthContainer* health = _healthContainer.Get()) health->DecreaseHealthCount(TruncateDamage(damage.DamageCount));
  });
}

ENGINE_REGISTER_COMPONENT(DamageApplyer, "bonebox.DamageApplyer")

}  // namespace bonebox
