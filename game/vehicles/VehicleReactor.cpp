/*
 * Connects a vehicle's driver events to two virtual reactions, which PlayDriverAudio answers with
 * door sounds. Init and Dispose form a pair around the subscription tokens, and both can be
 * repeated.
 */
#include "game/vehicles/VehicleReactor.h"

#include "engine/serialization/Registration.h"
#include "game/vehicles/VehicleSounds.h"

namespace bonebox {

VehicleReactor::~VehicleReactor() { Dispose(); }

void VehicleReactor::Init(IVehicle* reactSource) {
  // Drops an earlier subscription first, so a second Init neither doubles the reactions nor loses
  // the old tokens.
  Dispose();
  _vehicle = reactSource;
  if (!_vehicle) return;
  _satDown = _vehicle->DriverSatDawn.Subscribe([this](IDriver* driver) { ReactOnDriverSatDown(driver); });
  _out = _vehicle->DriverOut.Subscribe([this](IDriver* driver) { ReactOnDriverOut(driver); });
}

void VehicleReactor::Dispose() {
  // _vehicle is null before Init and after Dispose, so a repeated call, such as the destructor's,
  // does nothing.
  if (!_vehicle) return;
  _vehicle->DriverSatDawn.Unsubscribe(_satDown);
  _vehicle->DriverOut.Unsubscribe(_out);
  _satDown = {};
  _out = {};
  _vehicle = nullptr;
}

void PlayDriverAudio::ReactOnDriverSatDown(IDriver*) { PlayClipOnce(_doorSource, _doorCloseClip); }
void PlayDriverAudio::ReactOnDriverOut(IDriver*) { PlayClipOnce(_doorSource, _doorOpenClip); }

ENGINE_REGISTER_TYPE(PlayDriverAudio, "bonebox.PlayDriverAudio", IReactor<IVehicle>)

}  // namespace bonebox
