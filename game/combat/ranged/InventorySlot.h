#pragma once
// A snap point that holds one older ray gun: put in, the gun sits at the point at zero local pose;
// taken out, it goes to the scene root keeping its world pose. Taken out for no holder, the slot
// still counts it as held.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/combat/ranged/older/RaycastFirearm.h"

namespace bonebox {

class InventorySlot : public engine::Component {
 public:
  void SetObjectToSlot(older::RaycastFirearm* weapon);
  // The stored gun (null when empty), for `holder` (the hand that takes it; only tested for
  // presence). A null holder leaves the slot holding it.
  older::RaycastFirearm* GetObjectFromSlot(const engine::Component* holder);
  bool IsEmpty() const { return !_rangeWeaponInSlot.Get(); }
  // For slots assembled in code.
  void SetSnapPosition(engine::Transform* snap) { _objectSnapPosition = snap; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_objectSnapPosition", &InventorySlot::_objectSnapPosition);
    f.Field("_rangeWeaponInSlot", &InventorySlot::_rangeWeaponInSlot);
  }

 private:
  engine::Handle<engine::Transform> _objectSnapPosition;
  engine::Handle<older::RaycastFirearm> _rangeWeaponInSlot;
};

}  // namespace bonebox
