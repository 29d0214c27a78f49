/*
 * Offers a door as a context action; it keeps no open or shut state but asks the door each time.
 */
#include "game/vehicles/doors/DoorAction.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ActionState DoorAction::CurrentState() const {
  PhysicalDoor* door = _door.Get();
  // Tested before Blocked, because a torn-off door has both flags set and must be hidden.
  if (!door || door->Detached()) return ActionState::Hidden;
  return door->Blocked() ? ActionState::Blocked : ActionState::Allowed;
}

std::string_view DoorAction::ActionName() const {
  switch (_kind) {
    case DoorActionKind::Hood: return "HOOD";
    case DoorActionKind::Trunk: return "TRUNK";
    case DoorActionKind::Door: break;
  }
  return "DOOR";
}

void DoorAction::DoAction() {
  PhysicalDoor* door = _door.Get();
  if (!door) return;
  // A door on its way shut still reads as open, so a second press calls Close again, which ignores
  // it.
  if (door->IsOpen()) door->Close();
  else door->Open();
}

ENGINE_REGISTER_TYPE(DoorAction, "bonebox.DoorAction", IInteractiveAction)

}  // namespace bonebox
