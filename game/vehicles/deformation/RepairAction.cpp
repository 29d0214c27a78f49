/*
 * Offers a vehicle's repair as an interactive action: hidden without a damage controller, blocked
 * while a restore runs, and otherwise allowed.
 */
#include "game/vehicles/deformation/RepairAction.h"

#include "engine/serialization/Registration.h"

namespace bonebox::Korvel {

ActionState RepairAction::CurrentState() const {
  VehicleDamageController* controller = _controller.Get();
  if (!controller) return ActionState::Hidden;
  return controller->IsRestoring() ? ActionState::Blocked : ActionState::Allowed;
}

void RepairAction::DoAction() {
  // Tests again instead of relying on CurrentState, so a repeated call can't start a second
  // restore.
  if (VehicleDamageController* controller = _controller.Get(); controller && !controller->IsRestoring())
    controller->RestoreCar();
}

ENGINE_REGISTER_TYPE(RepairAction, "bonebox.Korvel.RepairAction", IInteractiveAction)

}  // namespace bonebox::Korvel
