/*
 * Collects damage senders from a hierarchy and forwards their damage, with the sender concerned,
 * through one event. The listener gets its list in OnEnable, which FindDamageSenders calls again
 * after a search on an active component.
 */
#include "game/combat/damage/DamageablesObserver.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void DamageablesObserver::FindDamageSenders() {
  engine::Transform* root = _damageSendersRoot.Get() ? _damageSendersRoot.Get() : &transform();
  // Clearing first keeps a repeated search from listing a sender twice.
  _damageSenders.clear();
  for (DamageSender* sender : root->gameObject().GetComponentsInChildren<DamageSender>(true)) _damageSenders.emplace_back(sender);
  // Found while enabled: listen to the new list at once.
  if (enabled() && gameObject().activeInHierarchy()) OnEnable();
}

void DamageablesObserver::OnEnable() {
  _listener.Listen(_damageSenders, [this](const Damage& damage, DamageSender* sender) { OnDamageTaked.Raise(damage, sender); });
}

ENGINE_REGISTER_COMPONENT(DamageablesObserver, "bonebox.DamageablesObserver")

}  // namespace bonebox
