/*
 * Polls for the interactive under the camera's view and raises an event when the answer changes.
 * Enabling resets the state and starts a sequence that calls Check once per period; Check compares
 * what FindUnderView returns with the remembered result. Disabling ends the sequence and clears
 * that memory.
 */
#include "game/entities/interactive/RaycastSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void RaycastSensor::OnEnable() {
  StopChecking();
  StartChecking();
}

void RaycastSensor::OnDisable() { StopChecking(); }

void RaycastSensor::StartChecking() {
  if (_checking) StopSequence(_checking);
  _checking = StartSequence(Checking());
}

void RaycastSensor::StopChecking() {
  if (_checking) StopSequence(_checking);
  _checking = {};
  _lastCatchedInteractive = nullptr;
  FoundedInteractiveChanged.Raise(nullptr);
}

engine::Sequence RaycastSensor::Checking() {
  // The wait is a plain value here: nothing is allocated per period.
  const engine::WaitForSecondsRealtime waitingForCheck(_checkPeriod);
  while (true) {
    Check();
    co_await waitingForCheck;
  }
}

void RaycastSensor::Check() {
  Interactive* found = FindUnderView();
  if (found == _lastCatchedInteractive.Get()) return;
  // Stored before the event is raised, so a handler that asks for the last interactive gets the
  // new one.
  _lastCatchedInteractive = found;
  FoundedInteractiveChanged.Raise(found);
}

RaycastSensor::Interactive* RaycastSensor::FindUnderView() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Transform& view = camera->transform();
  // Zeroing the local z moves the start along the sensor's own z axis only. With an unrotated,
  // unscaled sensor at (0, 1, 1) and the camera at (0, 2, -3), local is (0, 1, -4), becomes (0, 1,
  // 0), and the ray starts at (0, 2, 1).
  engine::Vector3 local = transform().InverseTransformPoint(view.position());
  local.z = 0;
  const engine::Vector3 origin = transform().TransformPoint(local);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, view.forward(), hit, _checkDistance, _checkMask,
                                engine::QueryTriggerInteraction::Ignore) ||
      !hit.collider)
    return nullptr;
  return hit.collider->gameObject().GetComponentInParent<Interactive>();
}

ENGINE_REGISTER_COMPONENT(RaycastSensor, "bonebox.RaycastSensor")

}  // namespace bonebox
