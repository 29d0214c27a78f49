/*
 * Links the seated driver to the flight input. Seating a driver sets the engine value to 1, or 0
 * with a torn-off main rotor, and leaving sets it to -1. The input's sticky throttle is then read
 * back on each fixed tick for the sound pitch, and by Move to scale the stick. Init ties the main
 * rotor's DetachSignal to this object, and Dispose or the destructor unties it.
 */
#include "game/vehicles/helicopter/Helicopter.h"

#include <algorithm>

#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox {

// Pitch of the engine sound at full throttle.
constexpr float kFullThrottlePitch = 1.2f;

// The subscribed lambda holds `this`, so the subscription must not outlive the helicopter.
Helicopter::~Helicopter() { Unsubscribe(); }

void Helicopter::SetParts(const Parts& parts) {
  _rigidbody = parts.body;
  _mainRotor = parts.mainRotor;
  _tailRotor = parts.tailRotor;
  _helicopterSound = parts.sound;
  _heliInput = parts.input;
  _helicopterController = parts.controller;
  _driverOutPosition = parts.exit;
}

void Helicopter::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  // Dropping an earlier subscription first keeps a repeated Init from reacting twice to one
  // detach.
  Unsubscribe();
  if (Skyvex::HeliMainRotor* rotor = _mainRotor.Get()) {
    _detachToken = rotor->DetachSignal.Subscribe([this](IDetachable*, DetachType) { OnMainRotorDetached(); });
    // The token belongs to this rotor; SetParts may later put another in _mainRotor, so
    // Unsubscribe goes by this handle.
    _subscribedRotor = rotor;
  }
  for (auto& reactor : _reactors)
    if (reactor) reactor->Init(this);
}

void Helicopter::Unsubscribe() {
  if (Skyvex::HeliMainRotor* rotor = _subscribedRotor.Get()) rotor->DetachSignal.Unsubscribe(_detachToken);
  _subscribedRotor = nullptr;
  _detachToken = {};
}

void Helicopter::Dispose() {
  for (auto& reactor : _reactors)
    if (reactor) reactor->Dispose();
  Unsubscribe();
  OutDriver(_curentDriver);
}

void Helicopter::SetEngineValue(float value) {
  if (Skyvex::KeyboardHeliInput* input = _heliInput.Get()) input->SetEngine(value);
}

float Helicopter::StickyThrottle() const {
  Skyvex::KeyboardHeliInput* input = _heliInput.Get();
  return input ? input->StickyThrottle() : 0.0f;
}

// Seating goes through PutDriver for every caller (the factory and saved locations call nothing
// else), so the helicopter seats a character that is not sitting in it yet.
void Helicopter::PutDriver(IDriver* driver) {
  // When SeatDriver refuses, nothing below runs: the engine value is not set and no signal is
  // raised.
  if (driver && !SeatDriver(driver, *this)) return;
  _curentDriver = driver;
  Skyvex::HeliMainRotor* rotor = _mainRotor.Get();
  SetEngineValue(rotor && rotor->Detached() ? 0.0f : 1.0f);
  DriverSatDawn.Raise(_curentDriver);
}

void Helicopter::OutDriver(IDriver* driver) {
  if (!driver) return;
  IDriver* leaving = _curentDriver;
  // The exit point falls back from the authored transform to the body's position, then to the
  // world origin.
  const engine::Vector3 exit = _driverOutPosition.Get() ? _driverOutPosition->position()
                               : _rigidbody.Get()   ? _rigidbody->transform().position()
                                                    : engine::Vector3(0);
  driver->StopDrive(this, exit);
  // A seated body is kinematic and ignores velocity: it takes the helicopter's once it is free.
  if (auto* character = dynamic_cast<RagdollCharacterController*>(driver))
    if (engine::Rigidbody* body = character->Driver(); body && _rigidbody.Get()) body->SetVelocity(_rigidbody->velocity());
  // Raised before the field is cleared, so the null set below is not yet visible to listeners.
  DriverOut.Raise(leaving);
  _curentDriver = nullptr;
  SetEngineValue(-1);
}

void Helicopter::Move(const engine::Vector2& input) { Move(engine::Vector3(input.x, 0, input.y), false); }

void Helicopter::Move(const engine::Vector3& direction, bool) {
  Skyvex::KeyboardHeliInput* input = _heliInput.Get();
  if (!input) return;
  const float s = input->StickyThrottle();
  Skyvex::HeliTailRotor* tail = _tailRotor.Get();
  // Only a tail rotor that reports itself detached cuts tilt and turn; an unset one counts as
  // intact. Example: direction x 1, z 0.5 at throttle 0.5 gives forward 0.25 and tilt and turn
  // 0.5, or 0 for both once the tail is off.
  const float k = tail && tail->Detached() ? 0.0f : 1.0f;
  input->SetForward(direction.z * s);
  input->SetTilt(direction.x * s * k);
  input->SetTurn(direction.x * s * k);
}

void Helicopter::Lift(float liftValue) {
  if (Skyvex::KeyboardHeliInput* input = _heliInput.Get()) input->SetLift(liftValue);
}

void Helicopter::SetEngineForce(float value) {
  // Only the pitch is clamped: a value of 0.5 gives 0.6 and -1 gives 0, while _engineForce keeps
  // the raw value.
  if (engine::AudioSource* sound = _helicopterSound.Get()) sound->pitch = kFullThrottlePitch * std::clamp(value, 0.0f, 1.0f);
  _engineForce = value;
}

void Helicopter::OnMainRotorDetached() {
  SetEngineValue(-1);
  if (Skyvex::HeliController* controller = _helicopterController.Get()) controller->Stopped = true;
}

ENGINE_REGISTER_TYPE(Helicopter, "bonebox.Helicopter", IInteractive<IInteractable>)

}  // namespace bonebox
