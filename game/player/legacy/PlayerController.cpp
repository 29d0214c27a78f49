#include "game/player/legacy/PlayerController.h"

#include <glm/geometric.hpp>

#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox::legacy {

engine::Vector3 DirectionTowards(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 d = to - from;
  const float length = glm::length(d);
  return length > 0.00001f ? d / length : engine::Vector3(0);
}

bool PlayerController::CastAimRay(engine::RaycastHit& hit, engine::Vector3& aimPoint) const {
  engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  const engine::Transform& view = camera->transform();
  const bool found = engine::Physics::Raycast(view.position(), view.forward(), hit, kAimDistance, _aimingLayerMask,
                                              engine::QueryTriggerInteraction::Ignore);
  aimPoint = found ? hit.point : view.position() + view.forward() * kAimDistance;
  return found;
}

void PlayerController::StartShooting(float firerate) {
  if (IsSequenceRunning(_shooting)) return;
  // A rate of zero or less takes the one shot and never repeats.
  const float period = firerate > 0 ? 60.0f / firerate : 0.0f;
  _shooting = StartSequence([](PlayerController* self, float seconds) -> engine::Sequence {
    for (;;) {
      self->FiringShot();
      if (seconds <= 0) co_return;
      co_await engine::WaitForSeconds(seconds);
    }
  }(this, period));
}

void PlayerController::ForgetShooting() {
  StopSequence(_shooting);
  _shooting = {};
}

void PlayerController::TakeMovement(IInteractable& entity) {
  _bindedMoveable = entity.GetInteractive<IMoveable>();
  _bindedRotateble = entity.GetInteractive<IRotateable>();
  _bindedJumpable = entity.GetInteractive<IJumpable>();
  _bindedCroucheable = entity.GetInteractive<ICroucheable>();
  _bindedLifteable = entity.GetInteractive<ILifteable>();
  _bindedLookable = entity.GetInteractive<ILookable>();
  _bindedDriver = entity.GetInteractive<IDriver>();
  _bindedDriveable = entity.GetInteractive<IVehicle>();
}

void PlayerController::ForgetMovement() {
  _bindedMoveable = nullptr;
  _bindedRotateble = nullptr;
  _bindedJumpable = nullptr;
  _bindedCroucheable = nullptr;
  _bindedLifteable = nullptr;
  _bindedLookable = nullptr;
  _bindedDriver = nullptr;
  _bindedDriveable = nullptr;
}

// The car seats the driver (and has it drive), so it knows whom to let out when the player gets
// out again; a driver that only drove would leave the car without one to let out.
bool PlayerController::Drive(IVehicle* driveable) {
  if (IMoveable* moveable = _bindedMoveable.Get()) moveable->Move(engine::Vector3(0), false);
  IDriver* driver = _bindedDriver.Get();
  if (!driver) return false;
  if (!driveable) {
    driver->Drive(driveable);
    return false;
  }
  driveable->PutDriver(driver);
  return driveable->CurentDriver() == driver;
}

IDriver* PlayerController::StopDrive() {
  IVehicle* vehicle = _bindedDriveable.Get();
  if (!vehicle) return nullptr;
  IDriver* driver = vehicle->CurentDriver();
  vehicle->OutDriver(driver);
  return driver;
}

// A car answers only the stick (its three-axis move does nothing), so the view-local direction
// the player object gives a vehicle goes to it as the stick: x steers, z is the throttle.
void PlayerController::Move(const engine::Vector3& direction, bool local) {
  IMoveable* moveable = _bindedMoveable.Get();
  if (!moveable) return;
  if (local && _bindedDriveable.Get()) moveable->Move(engine::Vector2(direction.x, direction.z));
  else moveable->Move(direction, local);
}

void PlayerController::Rotate(const engine::Vector3& direction) {
  IRotateable* rotateable = _bindedRotateble.Get();
  engine::Camera* camera = _camera.Get();
  if (rotateable && camera) rotateable->RotateTo(camera->transform().position() + direction * 10.0f);
}

void PlayerController::Jump() {
  if (IJumpable* jumpable = _bindedJumpable.Get()) jumpable->Jump();
}

void PlayerController::Crouch(bool crouch) {
  if (ICroucheable* croucheable = _bindedCroucheable.Get()) croucheable->Crouch(crouch);
}

void PlayerController::Lift(float lift) {
  if (ILifteable* lifteable = _bindedLifteable.Get()) lifteable->Lift(lift);
}

void PlayerController::LookAt(const engine::Vector3& point) {
  if (ILookable* lookable = _bindedLookable.Get()) lookable->LookAt(point);
}

void PlayerController::StopShooting() {
  ForgetShooting();
  if (IShooter* shooter = BindedShooter()) shooter->StopShooting();
}

}  // namespace bonebox::legacy
