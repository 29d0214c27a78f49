/*
 * Runs the car from Init to Dispose. Init builds the camera setups, starts the reactors and
 * subscribes to collisions and to the core's destruction, while Move turns player input into
 * controller input. A hard contact, the core's destruction and Dispose all lead to OutDriver,
 * which zeroes the inputs before the driver leaves and then tells listeners. The further effects
 * of a crash or an explosion come after that, on a driver pointer saved beforehand.
 */
#include "game/vehicles/Vehicle.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAppearance.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/vehicles/parts/DamageableCore.h"
#include "game/vehicles/parts/DamageableGlass.h"

namespace bonebox {

Vehicle::~Vehicle() { Unsubscribe(); }

void Vehicle::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  _fppSetup.Mode = ObserveMode::FPP;
  _fppSetup.Root = _cameraRoot;
  _fppSetup.Offset = _fppOffset;
  _fppSetup.FolowTargetRotation = true;
  _tppSetup.Mode = ObserveMode::TPP;
  _tppSetup.Root = _cameraRoot;
  _tppSetup.Offset = _tppOffset;
  for (auto& reactor : _reactors)
    if (reactor) reactor->Init(this);
  Unsubscribe();
  if (CollisionObserver* observer = _collisionObserver.Get()) {
    _contactToken = observer->CollisionEnter.Subscribe([this](const engine::Collision& c) { OnContact(c); });
    // Remembered apart from _collisionObserver, which a setter can change later; the token belongs
    // to this observer.
    _subscribedObserver = observer;
  }
  if (DamageableCore* core = _damageableCore.Get()) {
    _destroyedToken = core->Destroyed.Subscribe([this] { OnCoreDestroyed(); });
    _subscribedCore = core;
  }
}

void Vehicle::Unsubscribe() {
  if (CollisionObserver* observer = _subscribedObserver.Get()) observer->CollisionEnter.Unsubscribe(_contactToken);
  if (DamageableCore* core = _subscribedCore.Get()) core->Destroyed.Unsubscribe(_destroyedToken);
  _subscribedObserver = nullptr;
  _subscribedCore = nullptr;
  _contactToken = {};
  _destroyedToken = {};
}

void Vehicle::Dispose() {
  for (auto& object : _destroyWithSelfObjects)
    if (engine::GameObject* o = object.Get(); o && !o->isPrototype()) engine::Engine::Current().Destroy(o);
  _destroyWithSelfObjects.clear();
  for (auto& reactor : _reactors)
    if (reactor) reactor->Dispose();
  Unsubscribe();
  // The reactors are disposed by now, so those that unsubscribe there, such as the door sounds, do
  // not react to this exit.
  OutDriver(_curentDriver);
}

void Vehicle::PutDriver(IDriver* driver) {
  // One seating path: the car seats the character, unless it already sits here.
  if (driver && !SeatDriver(driver, *this)) return;
  _curentDriver = driver;
  DriverSatDawn.Raise(driver);
}

void Vehicle::ZeroInputs() {
  if (engine::VehicleController* controller = _controller.Get()) {
    controller->SetSteerInput(0);
    controller->SetThrottleInput(0);
    controller->SetBrakeInput(0);
    controller->SetHandbrakeInput(0);
  }
}

// Without an exit transform the driver comes out 2 units to the body's left, and without a body at
// the world origin.
engine::Vector3 Vehicle::DriverOutPosition() const {
  if (engine::Transform* exit = _driverOutPosition.Get()) return exit->position();
  engine::Rigidbody* body = _rigidbody.Get();
  return body ? body->transform().position() - body->transform().right() * 2.0f : engine::Vector3(0);
}

void Vehicle::OutDriver(IDriver* driver) {
  if (!driver) return;
  ZeroInputs();
  // The car stops driving itself once its driver is gone.
  SetRandomInputEnabled(false);
  driver->StopDrive(this, DriverOutPosition());
  IDriver* leaving = _curentDriver;
  DriverOut.Raise(leaving);
  // Cleared only after the event, so its listeners still find the driver through CurentDriver().
  _curentDriver = nullptr;
}

void Vehicle::SetRandomInputEnabled(bool enabled) {
  if (engine::RandomDriving* driving = _randomDriving.Get()) driving->SetEnabled(enabled);
}

void Vehicle::Move(const engine::Vector2& input) {
  const float target = std::clamp(input.x, -1.0f, 1.0f);
  // The clamp stops a long frame from overshooting the target. With a smoothing of 5 and a 0.02 s
  // frame the blend is 0.1, so full steer from 0 gives 0.1, then 0.19.
  const float blend = std::clamp(engine::Time::deltaTime() * _wheelsRotateSmooth, 0.0f, 1.0f);
  const float steer = _oldSteerInput + (target - _oldSteerInput) * blend;
  _oldSteerInput = steer;
  float throttle = std::clamp(input.y, 0.0f, 1.0f);
  float brake = std::clamp(-input.y, 0.0f, 1.0f);
  engine::VehicleController* controller = _controller.Get();
  const float speed = controller ? controller->ForwardSpeed() : 0.0f;
  // Above this speed the inputs pass through: y = -0.6 is a brake of 0.6. At or below it, the same
  // pull gives a throttle of -0.6 and no brake. The constant also serves as a dead zone for the
  // input here, so a push of 0.05 does nothing.
  if (speed <= kRestSpeed) {
    if (brake > kRestSpeed) {
      throttle = -brake;  // standing: pulling back drives backwards
      brake = 0;
    } else if (throttle > kRestSpeed) {
      // At -3 m/s a push of 0.5 becomes a brake of 0.5, until the car is within 0.1 m/s of rest;
      // from then on it is throttle.
      if (speed < -kRestSpeed) {
        brake = throttle;  // rolling backwards: pushing forwards brakes first
        throttle = 0;
      } else {
        brake = 0;
      }
    } else {
      throttle = 0;
      brake = 0;
    }
  }
  if (!controller) return;
  controller->SetSteerInput(steer);
  controller->SetThrottleInput(throttle);
  controller->SetBrakeInput(brake);
  controller->SetHandbrakeInput(0);
}

void Vehicle::StopMoving() { ZeroInputs(); }

void Vehicle::OnContact(const engine::Collision& collision) {
  if (glm::length(collision.impulse) > _knockOutForce) KnockOutDriver();
}

void Vehicle::KnockOutDriver() {
  IDriver* driver = _curentDriver;
  if (!driver) return;
  // The driver leaves the seat first, and the saved pointer is needed because OutDriver clears
  // _curentDriver.
  OutDriver(driver);
  engine::Transform* direction = _driverData.KnockOutDirection.Get();
  // A driver of another type is only let out. With no direction set, the character is given
  // straight up.
  if (auto* character = dynamic_cast<RagdollCharacterController*>(driver))
    character->KnockOut(this, direction ? direction->forward() : engine::Vector3(0, 1, 0));
  if (DamageableGlass* glass = _forwardGlass.Get()) glass->DoDeath();
  DriverKnockedOut.Raise(driver);
}

void Vehicle::OnCoreDestroyed() {
  IDriver* driver = _curentDriver;
  if (!driver) return;
  auto* character = dynamic_cast<RagdollCharacterController*>(driver);
  OutDriver(driver);
  if (character) {
    character->EndHealth();
    // The body goes with the explosion.
    if (CharacterAppearance* appearance = character->GetCharacterAppearance()) appearance->Hide();
  }
  DriverKnockedOut.Raise(driver);
}

ENGINE_REGISTER_TYPE(Vehicle, "bonebox.Vehicle", IInteractive<IInteractable>)

}  // namespace bonebox
