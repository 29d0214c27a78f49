#pragma once
// A seat that a character can sit in and get out of, standing in for a vehicle's driver seat
// until vehicles exist: a vehicle role that cannot drive, with the seat's points for the body,
// hands and feet and an exit point beside it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/DriverSeat.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

class StandInSeat : public engine::Component, public IInteractive<IInteractable>, public IVehicle, public IDriverSeat {
 public:
  std::string_view Name() const override { return "SEAT"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override {}
  // The seat is going: its driver gets out first.
  void StopInteract() override { OutDriver(_driver); }

  IDriver* CurentDriver() const override { return _driver; }
  void PutDriver(IDriver* driver) override;
  void OutDriver(IDriver* driver) override;
  // A seat has no engine: there is nothing to drive at random.
  void SetRandomInputEnabled(bool) override {}
  const DriverData& GetDriverData() const override { return _driverData; }
  engine::Vector3 ExitPosition() const;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("DriverData", &StandInSeat::_driverData);
    f.Field("_exitPoint", &StandInSeat::_exitPoint);
  }

 private:
  IInteractable* _interactable = nullptr;
  IDriver* _driver = nullptr;
  DriverData _driverData;
  engine::Handle<engine::Transform> _exitPoint;
};

}  // namespace bonebox
