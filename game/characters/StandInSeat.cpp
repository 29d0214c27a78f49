#include "game/characters/StandInSeat.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void StandInSeat::PutDriver(IDriver* driver) {
  if (!driver || _driver) return;
  _driver = driver;
  // Like a car, the seat seats the character itself (unless it already sits here).
  if (driver->CurentVehicle() != this) driver->Drive(this);
  if (driver->CurentVehicle() != this) {
    // The character refused (it is not on its feet): the seat stays free.
    _driver = nullptr;
    return;
  }
  DriverSatDawn.Raise(driver);
}

void StandInSeat::OutDriver(IDriver* driver) {
  if (!_driver || driver != _driver) return;
  driver->StopDrive(this, ExitPosition());
  DriverOut.Raise(driver);
  _driver = nullptr;
}

engine::Vector3 StandInSeat::ExitPosition() const {
  if (engine::Transform* exit = _exitPoint.Get()) return exit->position();
  return transform().position() + transform().right();
}

ENGINE_REGISTER_TYPE(StandInSeat, "bonebox.StandInSeat", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
