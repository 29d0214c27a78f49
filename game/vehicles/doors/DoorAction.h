#pragma once
// The entity's context action for one of its doors ("DOOR"), its hood ("HOOD") or its trunk lid
// ("TRUNK"): it closes the part when open and opens it otherwise; hidden once the part has
// broken off, blocked while it is broken.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/vehicles/doors/PhysicalDoor.h"

namespace bonebox {

enum class DoorActionKind : int { Door = 0, Hood = 1, Trunk = 2 };

class DoorAction : public engine::Object, public IInteractiveAction {
 public:
  void Init() override {}
  void Dispose() override {}
  ActionState CurrentState() const override;
  std::string_view ActionName() const override;
  void DoAction() override;
  void SetDoor(PhysicalDoor* door, DoorActionKind kind) {
    _door = door;
    _kind = kind;
  }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_door", &DoorAction::_door);
    f.Field("_kind", &DoorAction::_kind);
  }

 private:
  engine::Handle<PhysicalDoor> _door;
  DoorActionKind _kind = DoorActionKind::Door;
};

}  // namespace bonebox
