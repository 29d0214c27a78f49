/*
 * Turns the stored driving inputs into wheel commands. FixedUpdate averages the driven wheels'
 * rpm, picks a gear from it, derives the engine's rpm and torque, and splits that torque over the
 * driven wheels along with steering and brakes. LateUpdate then moves the visuals to the
 * colliders' poses. The chosen gear carries over from step to step.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"

namespace engine {
namespace {

// The finite test is needed because std::clamp would let a NaN through; infinities become 0 too,
// not the nearest limit.
float Clean(float value, float low, float high) { return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f; }

}  // namespace

void VehicleController::SetSteerInput(float value) { _steerInput = Clean(value, -1, 1); }
void VehicleController::SetThrottleInput(float value) { _throttleInput = Clean(value, -1, 1); }
void VehicleController::SetBrakeInput(float value) { _brakeInput = Clean(value, 0, 1); }
void VehicleController::SetHandbrakeInput(float value) { _handbrakeInput = Clean(value, 0, 1); }

Rigidbody* VehicleController::body() const {
  if (Rigidbody* own = GetComponent<Rigidbody>()) return own;
  return GetComponentInParent<Rigidbody>();
}

float VehicleController::ForwardSpeed() const {
  Rigidbody* rb = body();
  return rb ? glm::dot(rb->velocity(), rb->transform().forward()) : 0.0f;
}

// The points must be sorted by rising rpm, as the first segment ending at or above the rpm is
// used. On the default curve 1900 rpm is halfway from 800 to 3000, giving 160 + 100 * 0.5 = 210.
float VehicleController::EngineTorque(float rpm) const {
  if (_torqueCurve.empty()) return 0;
  if (rpm <= _torqueCurve.front().x) return _torqueCurve.front().y;
  for (size_t i = 1; i < _torqueCurve.size(); ++i) {
    const Vector2& a = _torqueCurve[i - 1];
    const Vector2& b = _torqueCurve[i];
    if (rpm <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (rpm - a.x) / (b.x - a.x) : b.y;
  }
  return _torqueCurve.back().y;
}

void VehicleController::Start() {
  if (Rigidbody* rb = body()) rb->SetCenterOfMass(_centerOfMass);
  _engineRpm = _idleRpm;
}

// Shifts by one gear at most per step. The thresholds need a gap: with the defaults, shifting from
// first to second at 5600 drops the rpm to about 3564, still above 2400, so it does not shift
// straight back.
void VehicleController::ChooseGear(float drivenRpm) {
  if (_gearRatios.empty()) return;
  // SetGearRatios may have put in a shorter list since the last step.
  _gear = std::clamp(_gear, 0, static_cast<int>(_gearRatios.size()) - 1);
  const float rpm = drivenRpm * _gearRatios[static_cast<size_t>(_gear)] * _finalDrive;
  if (rpm > _shiftUpRpm && _gear + 1 < static_cast<int>(_gearRatios.size())) ++_gear;
  else if (rpm < _shiftDownRpm && _gear > 0) --_gear;
}

void VehicleController::FixedUpdate() {
  float drivenRpm = 0;
  int driven = 0;
  for (const VehicleWheel& wheel : _wheels) {
    WheelCollider* collider = wheel.collider.Get();
    // Disabled colliders are left out of both sum and count, so they do not drag the average down.
    if (!wheel.drive || !collider || !collider->enabled()) continue;
    drivenRpm += std::abs(collider->rpm());
    ++driven;
  }
  if (driven > 0) drivenRpm /= static_cast<float>(driven);

  // Reverse is chosen by the throttle's sign; the gearbox only shifts between forward gears.
  _reversing = _throttleInput < 0;
  float ratio = _reverseRatio;
  if (!_reversing) {
    ChooseGear(drivenRpm);
    ratio = _gearRatios.empty() ? 1.0f : _gearRatios[static_cast<size_t>(_gear)];
  }
  _engineRpm = std::max(_idleRpm, drivenRpm * ratio * _finalDrive);
  // The limiter: past the top of the rev range the engine gives nothing more.
  const float engineTorque = _engineRpm >= _maxRpm ? 0.0f : EngineTorque(_engineRpm);
  // The ratio is positive in reverse too; the throttle's sign turns the torque round. An engine
  // torque of 210 in first gear at full throttle on two wheels gives 210 * 3.3 * 3.6 / 2 = 1247.4
  // each.
  const float wheelTorque =
      driven > 0 ? engineTorque * ratio * _finalDrive * _throttleInput / static_cast<float>(driven) : 0.0f;

  const float speed = std::abs(ForwardSpeed());
  const float speedShare = _topSpeed > 0 ? std::clamp(speed / _topSpeed, 0.0f, 1.0f) : 0.0f;
  // At half the top speed the defaults give 35 * (1 - 0.65 * 0.5), about 23.6 degrees.
  const float lock = _maxSteerAngle * (1 + (_steerAtTopSpeed - 1) * speedShare);
  for (const VehicleWheel& wheel : _wheels) {
    WheelCollider* collider = wheel.collider.Get();
    if (!collider) continue;
    collider->SetSteerAngle(lock * wheel.steer * _steerInput);
    collider->SetMotorTorque(wheel.drive ? wheelTorque : 0.0f);
    float brake = _maxBrakeTorque * _brakeInput;
    if (wheel.handbrake) brake += _handbrakeTorque * _handbrakeInput;
    collider->SetBrakeTorque(brake);
  }
}

void VehicleController::LateUpdate() {
  for (const VehicleWheel& wheel : _wheels) {
    WheelCollider* collider = wheel.collider.Get();
    Transform* view = wheel.view.Get();
    // A wheel whose collider is off has come off the car: its visual no longer follows it.
    if (!collider || !view || !collider->isActiveAndEnabled()) continue;
    Vector3 position;
    Quaternion rotation;
    collider->GetWorldPose(position, rotation);
    view->SetPositionAndRotation(position, rotation);
  }
}

ENGINE_REGISTER_COMPONENT(VehicleController, "engine.VehicleController")

}  // namespace engine
