/*
 * Fills or empties the two weapon roles of the hand and announces each assignment.
 */
#include "game/characters/CharacterInventory.h"

#include "engine/serialization/Registration.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/MeleeContracts.h"

namespace bonebox {

void CharacterInventory::SetShootableInHand(IShootable* shootable) {
  // Set before the event, so listeners already read the new gun; null empties the role.
  _shootable.Reset(shootable);
  HandedObjectChanged.Raise();
}

void CharacterInventory::SetHittableInHand(IHittable* hittable) {
  _hittable.Reset(hittable);
  HandedObjectChanged.Raise();
}

ENGINE_REGISTER_COMPONENT(CharacterInventory, "bonebox.CharacterInventory")

}  // namespace bonebox
