#include "game/combat/explosions/ExplosiveTrigger.h"

#include "engine/core/GameObject.h"
#include "game/combat/explosions/ExplosionContracts.h"

namespace bonebox {

void ExplosiveTrigger::OnEnable() { _interactable = gameObject().GetComponent<InteractableObject>(); }

bool ExplosiveTrigger::Spent() const {
  for (ExplosiveTrigger* trigger : gameObject().GetComponents<ExplosiveTrigger>())
    if (trigger->_spent) return true;
  return false;
}

void ExplosiveTrigger::SetOff() {
  InteractableObject* entity = _interactable.Get();
  if (!entity || Spent()) return;
  IExplodeable* explosive = entity->GetInteractive<IExplodeable>();
  // A template without an explosive is faulty; it is left whole rather than destroyed for nothing.
  if (!explosive) return;
  _spent = true;
  explosive->Explode();
  entity->Destroy();
}

}  // namespace bonebox
