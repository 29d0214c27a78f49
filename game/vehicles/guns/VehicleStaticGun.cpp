/*
 * Fires a vehicle's mounted gun and aims its turret. Shot starts a repeating sequence on the
 * owning entity; each round casts a sphere from the muzzle and raises Shoted with what it met.
 * StopShooting ends the sequence, and the driver getting out calls it too. Init records the
 * muzzle's parent and local pose, which Restore puts back. The turret turns one root for heading
 * and another for pitch, a part of the way on each call.
 */
#include "game/vehicles/guns/VehicleStaticGun.h"

#include <algorithm>
#include <cfloat>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

// The driver callback holds this object's address, so it must be detached before the object goes.
VehicleStaticGun::~VehicleStaticGun() { WatchDriver(nullptr); }

void VehicleStaticGun::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  WatchDriver(interactable ? interactable->GetInteractive<IVehicle>() : nullptr);
  for (auto& reactor : _reactors)
    if (reactor) reactor->Init(this);
  if (engine::Transform* muzzle = _shotPosition.Get()) {
    _shotParent = muzzle->parent();
    _shotTransformLocalPos = muzzle->localPosition();
    _shotTransformLocalRot = muzzle->localEulerAngles();
  }
  _observeSetup.Mode = ObserveMode::TPP;
  _observeSetup.Root = _cameraRoot;
  _observeSetup.Offset = _cameraOffset;
}

// Drops the old subscription before taking a new one, so at most one is held. Null just ends the
// watch; a vehicle that no longer exists needs no unsubscribing.
void VehicleStaticGun::WatchDriver(IVehicle* vehicle) {
  if (IVehicle* watched = _vehicle.Get()) watched->DriverOut.Unsubscribe(_driverOutToken);
  _vehicle = vehicle;
  _driverOutToken = vehicle ? vehicle->DriverOut.Subscribe([this](IDriver*) { StopShooting(); }) : engine::SubscriptionToken{};
}

void VehicleStaticGun::Dispose() {
  WatchDriver(nullptr);
  for (auto& reactor : _reactors)
    if (reactor) reactor->Dispose();
}

// Seconds between rounds, from a rate per minute: 600 gives 0.1. A rate of zero or less gives an
// endless wait, so one round is fired and no more follow.
float VehicleStaticGun::Period() const {
  const float rate = _firearmParameters.Firerate;
  return rate > 0 ? 60 / rate : std::numeric_limits<float>::infinity();
}

void VehicleStaticGun::Shot() {
  IInteractable* entity = Interactable();
  // While the handle is set, further calls do nothing, so holding the trigger does not stack
  // sequences.
  if (_firing || !entity) return;
  _firing = entity->StartSequence(FireSequence());
}

void VehicleStaticGun::StopShooting() {
  if (!_firing) return;
  if (IInteractable* entity = Interactable()) entity->StopSequence(_firing);
  // Cleared before the event, so a listener that calls Shot can start a new burst. The event is
  // raised only if the gun was firing.
  _firing = {};
  StopShoting.Raise();
}

void VehicleStaticGun::FireOnce() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;
  const engine::Vector3 from = muzzle->position();
  const engine::Vector3 along = muzzle->forward();
  engine::RaycastHit hit;
  // A miss still counts as a shot: the event then carries a blank hit with no collider.
  if (!engine::Physics::SphereCast(from, kShotRadius, along, hit, kShotLength, _shotLayerMask, engine::QueryTriggerInteraction::Collide))
    hit = engine::RaycastHit{};
  if (!Shoted.HasSubscribers()) return;
  Shoted.Raise(ShotData(hit, from, along, hit.point, hit.normal, hit.collider, this));
}

engine::Sequence VehicleStaticGun::FireSequence() {
  for (;;) {
    FireOnce();
    co_await engine::WaitForSeconds(Period());
  }
}

void VehicleStaticGun::Restore() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;
  // The parent comes first, because the recorded position and angles are local to it.
  muzzle->SetParent(_shotParent.Get(), false);
  muzzle->SetLocalPosition(_shotTransformLocalPos);
  muzzle->SetLocalEulerAngles(_shotTransformLocalRot);
}

void VehicleTurret::LookAt(const engine::Vector3& point) {
  const float deltaTime = engine::Time::deltaTime();
  engine::Transform* horizontal = _turretHorizontalRoot.Get();
  engine::Transform* vertical = _turretVerticalRoot.Get();
  engine::Transform* vehicle = _vehicleRoot.Get();
  if (!horizontal || !vertical || !vehicle) return;
  const engine::Vector3 offset = point - horizontal->position();
  const float distance = glm::length(offset);
  const engine::Vector3 d = distance > 1e-5f ? offset / distance : engine::Vector3(0);
  // Taken before the yaw below, so the pitch of this call uses the side axis from before the turn.
  const engine::Vector3 right = horizontal->right();
  const engine::Vector3 up = vehicle->up();
  engine::Vector3 flat = d;
  // Removes the part along the vehicle's up axis, leaving pure heading: with up (0, 1, 0), (0.6,
  // 0.64, 0.48) becomes (0.6, 0, 0.48).
  if (glm::length(up) >= FLT_MIN) flat = d - up * glm::dot(d, up);
  // A point straight above or below gives no heading, so the turret keeps the one it has.
  if (glm::length(flat) > 1e-5f) {
    const engine::Quaternion yaw = engine::math::LookRotation(flat, up);
    // At speed 5 and a frame of 0.02 s this goes a tenth of the way. The clamp stops a long frame
    // from overshooting, and normalising is needed because lerp shortens the quaternion.
    horizontal->SetRotation(glm::normalize(glm::lerp(horizontal->rotation(), yaw, std::clamp(deltaTime * _horizontalRotateSpeed, 0.0f, 1.0f))));
  }
  // Removes the sideways part, so the barrel only tilts. The up axis used below is read after the
  // yaw was applied.
  const engine::Vector3 pitchDir = d - right * glm::dot(d, right);
  if (glm::length(pitchDir) > 1e-5f) {
    const engine::Quaternion pitch = engine::math::LookRotation(pitchDir, horizontal->up());
    vertical->SetRotation(glm::normalize(glm::lerp(vertical->rotation(), pitch, std::clamp(deltaTime * _verticalRotateSpeed, 0.0f, 1.0f))));
  }
}

ENGINE_REGISTER_TYPE(VehicleStaticGun, "bonebox.VehicleStaticGun", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(VehicleTurret, "bonebox.VehicleTurret", IInteractive<IInteractable>)

}  // namespace bonebox
