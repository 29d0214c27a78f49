#pragma once
// The vehicle and driver roles of an entity, as the locations service and the entities factory
// use them. The vehicles and characters implement them; until they exist nothing on a template
// carries these roles and every caller skips what it does not find.
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"

namespace bonebox {

class IDriver;

class IVehicle {
 public:
  virtual ~IVehicle() = default;
  engine::Event<IDriver*> DriverSatDawn;
  engine::Event<IDriver*> DriverOut;
  // Raised after DriverOut when the driver was thrown out by a crash or killed with the car.
  engine::Event<IDriver*> DriverKnockedOut;

  // The seated driver, or none.
  virtual IDriver* CurentDriver() const = 0;
  // Records the driver as the current one (a car also calls the driver's Drive).
  virtual void PutDriver(IDriver* driver) = 0;
  // Lets that driver out at the exit point, raises DriverOut, then clears CurentDriver; with no
  // driver it does nothing.
  virtual void OutDriver(IDriver* driver) = 0;
  // The vehicle physics' automatic driver (random steering and throttle), switched on for NPCs.
  virtual void SetRandomInputEnabled(bool enabled) = 0;
};

// A part of an entity that opens and closes (a car's door, hood or trunk lid).
class IOpenable {
 public:
  virtual ~IOpenable() = default;
  virtual bool IsOpen() const = 0;
  // A broken door no longer opens or closes.
  virtual bool Blocked() const = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

// A police car's roof siren: on and off.
class ISiren {
 public:
  virtual ~ISiren() = default;
  virtual void Toggle() = 0;
};

// A vehicle that also flies: it moves with the stick, climbs and descends with Lift.
class IHelicopter : public IVehicle, public IMoveable, public IObserveable, public ITarget, public ILifteable {};

class IDriver {
 public:
  virtual ~IDriver() = default;
  virtual IVehicle* CurentVehicle() const = 0;
  virtual bool DrivingBlocked() const = 0;
  virtual void SetDrivingBlocked(bool blocked) = 0;
  virtual void Drive(IVehicle* vehicle) = 0;
  virtual void StopDrive(IVehicle* vehicle, const engine::Vector3& position) = 0;
};

// Seats `driver` in `vehicle` unless it already sits there; whether it sits there now. A character
// that refuses the seat (knocked down, dead) is no driver: the vehicle would be driven from where
// its body lies.
inline bool SeatDriver(IDriver* driver, IVehicle& vehicle) {
  if (!driver) return false;
  if (driver->CurentVehicle() != &vehicle) driver->Drive(&vehicle);
  return driver->CurentVehicle() == &vehicle;
}

}  // namespace bonebox
