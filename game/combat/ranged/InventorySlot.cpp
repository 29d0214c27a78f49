/*
 * Parents a gun to the slot's snap point and releases it again, with one handle as the record of
 * what is held.
 */
#include "game/combat/ranged/InventorySlot.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void InventorySlot::SetObjectToSlot(older::RaycastFirearm* weapon) {
  // Null is stored too, so putting in nothing empties the slot without moving the gun it held.
  _rangeWeaponInSlot = weapon;
  if (!weapon) return;
  engine::Transform& gun = weapon->transform();
  gun.SetParent(_objectSnapPosition.Get(), false);
  gun.SetLocalPosition(engine::Vector3(0));
  gun.SetLocalEulerAngles(engine::Vector3(0));
}

older::RaycastFirearm* InventorySlot::GetObjectFromSlot(const engine::Component* holder) {
  older::RaycastFirearm* weapon = _rangeWeaponInSlot.Get();
  if (!weapon) return nullptr;
  weapon->transform().SetParent(nullptr, true);
  if (holder) _rangeWeaponInSlot = nullptr;
  return weapon;
}

ENGINE_REGISTER_COMPONENT(InventorySlot, "bonebox.InventorySlot")

}  // namespace bonebox
