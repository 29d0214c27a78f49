/*
 * Each action resolves its part's handle at the moment of the press and toggles the part, or
 * reports the name of the field that gave none.
 */
#include "game/entities/props/VehicleActions.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

// The result tells only whether there was a part, not which way it moved, so each caller can
// report a missing one under its own field name.
bool ToggleOpenable(IOpenable* part) {
  if (!part) return false;
  if (part->IsOpen())
    part->Close();
  else
    part->Open();
  return true;
}

void OpenVehicleDoorAction::DoAction() {
  if (!ToggleOpenable(_physicalDoor.Get())) ReportMissing("_physicalDoor");
}

void OpenVehicleHoodAction::DoAction() {
  // The hood's field has the same name as the door's, so a missing hood is reported as
  // "_physicalDoor" too.
  if (!ToggleOpenable(_physicalDoor.Get())) ReportMissing("_physicalDoor");
}

void OpenVehicleTrunkAction::DoAction() {
  if (!ToggleOpenable(_trunk.Get())) ReportMissing("_trunk");
}

void SirenAction::DoAction() {
  if (ISiren* siren = _siren.Get())
    siren->Toggle();
  else
    ReportMissing("_siren");
}

ENGINE_REGISTER_TYPE(OpenVehicleDoorAction, "bonebox.OpenVehicleDoorAction", IInteractiveAction)
ENGINE_REGISTER_TYPE(OpenVehicleHoodAction, "bonebox.OpenVehicleHoodAction", IInteractiveAction)
ENGINE_REGISTER_TYPE(OpenVehicleTrunkAction, "bonebox.OpenVehicleTrunkAction", IInteractiveAction)
ENGINE_REGISTER_TYPE(SirenAction, "bonebox.SirenAction", IInteractiveAction)

}  // namespace bonebox
