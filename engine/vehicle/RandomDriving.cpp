/*
 * Each physics step advances a clock that drives the noise steering and the throttle redraws, then
 * writes all four inputs. While the car is slow a timer grows; once it passes the limit, a
 * countdown takes over with negative throttle and mirrored steering.
 */
#include "engine/vehicle/RandomDriving.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Noise.h"
#include "engine/serialization/Registration.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

VehicleController* RandomDriving::Controller() {
  if (!_controller) _controller = GetComponentInParent<VehicleController>();
  return _controller.Get();
}

void RandomDriving::OnEnable() {
  _clock = 0;
  // A random row gives each enabling its own steering path through the noise.
  _noiseRow = _random.Range(0.0f, 100.0f);
  _throttle = _random.Range(_throttleRange.x, _throttleRange.y);
  _nextThrottle = _random.Range(_throttleInterval.x, _throttleInterval.y);
  _stuck = 0;
  _backingOff = 0;
}

void RandomDriving::OnDisable() {
  VehicleController* controller = Controller();
  if (!controller) return;
  controller->SetSteerInput(0);
  controller->SetThrottleInput(0);
  controller->SetBrakeInput(0);
  controller->SetHandbrakeInput(0);
}

void RandomDriving::FixedUpdate() {
  VehicleController* controller = Controller();
  if (!controller) return;
  const float dt = Time::fixedDeltaTime();
  _clock += dt;
  if (_clock >= _nextThrottle) {
    _throttle = _random.Range(_throttleRange.x, _throttleRange.y);
    _nextThrottle = _clock + _random.Range(_throttleInterval.x, _throttleInterval.y);
  }
  // Centres the noise around 0. Doubling before the clamp lets steering reach its limit: noise 0.8
  // gives wander 0.6, then 1.2 clamped to 1.
  const float wander = (math::PerlinNoise(_clock * _steerWander, _noiseRow) - 0.5f) * 2;
  float steer = std::clamp(wander * 2, -1.0f, 1.0f) * _maxSteer;
  float throttle = _throttle;

  if (_backingOff > 0) {
    _backingOff -= dt;
    throttle = -_throttleRange.y;
    steer = -steer;
  } else {
    // One step at 0.5 or faster restarts the count, so only unbroken slowness triggers backing
    // off.
    _stuck = std::abs(controller->ForwardSpeed()) < 0.5f ? _stuck + dt : 0;
    if (_stuck > _stuckTime) {
      _stuck = 0;
      _backingOff = _backOffTime;
    }
  }
  controller->SetSteerInput(steer);
  controller->SetThrottleInput(throttle);
  controller->SetBrakeInput(0);
  controller->SetHandbrakeInput(0);
}

ENGINE_REGISTER_COMPONENT(RandomDriving, "engine.RandomDriving")

}  // namespace engine
