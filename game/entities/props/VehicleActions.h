#pragma once
// The context actions a vehicle offers for its parts: DOOR and HOOD open or shut a door or the
// hood, TRUNK the trunk lid, SIREN switches a police car's roof siren. They name the part on the
// vehicle's own template by its role (opens and closes, or switches), so this module needs no
// vehicle code. A part left unset on the template is logged at the press and nothing happens; a
// part already gone (torn off, destroyed) reads as unset.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/entities/props/InteractiveActions.h"

namespace bonebox {

// Closes the part when it is open, opens it otherwise; false when there is no part.
bool ToggleOpenable(IOpenable* part);

class OpenVehicleDoorAction : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "DOOR"; }
  void DoAction() override;
  // For vehicles assembled in code.
  void SetDoor(IOpenable* door) { _physicalDoor = door; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_physicalDoor", &OpenVehicleDoorAction::_physicalDoor);
  }

 private:
  engine::Handle<IOpenable> _physicalDoor;
};

class OpenVehicleHoodAction : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "HOOD"; }
  void DoAction() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_physicalDoor", &OpenVehicleHoodAction::_physicalDoor);
  }

 private:
  engine::Handle<IOpenable> _physicalDoor;
};

class OpenVehicleTrunkAction : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "TRUNK"; }
  void DoAction() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_trunk", &OpenVehicleTrunkAction::_trunk);
  }

 private:
  engine::Handle<IOpenable> _trunk;
};

class SirenAction : public SimpleInteractiveAction {
 public:
  std::string_view ActionName() const override { return "SIREN"; }
  void DoAction() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_siren", &SirenAction::_siren);
  }

 private:
  engine::Handle<ISiren> _siren;
};

}  // namespace bonebox
