/*
 * Turns the damage of one sender into an event without arguments, dropping the damage details.
 */
#include "game/combat/damage/DamageSenderReactor.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void DamageSenderReactor::OnEnable() {
  // An assigned sender wins over the lookup.
  if (!_damageSender.Get()) _damageSender = GetComponent<DamageSender>();
  _listener.Listen({_damageSender}, [this](const Damage&, DamageSender*) { DoWhenDamageTaked.Raise(); });
}

ENGINE_REGISTER_COMPONENT(DamageSenderReactor, "bonebox.DamageSenderReactor")

}  // namespace bonebox
