#pragma once
// Drives a car by itself: steering wanders smoothly (coherent noise over time), the throttle is
// redrawn every few seconds, and a car that stays stuck with its foot down backs off for a moment.
// It writes the controller's inputs each physics step while enabled; switching it off leaves the
// inputs at zero for whoever drives next.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Random.h"
#include "engine/math/Types.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {


class RandomDriving : public Component {
 public:
  // Before the controller, so its inputs are used in the same step.
  int ExecutionOrder() const override { return -10; }
  void SetSeed(uint32_t seed) { _random.SetSeed(seed); }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("maxSteer", &RandomDriving::_maxSteer);
    f.Field("steerWander", &RandomDriving::_steerWander);
    f.Field("throttleRange", &RandomDriving::_throttleRange);
    f.Field("throttleInterval", &RandomDriving::_throttleInterval);
    f.Field("stuckTime", &RandomDriving::_stuckTime);
    f.Field("backOffTime", &RandomDriving::_backOffTime);
  }

 private:
  // The car it drives, found once (on its object or above).
  VehicleController* Controller();

  float _maxSteer = 0.6f;
  float _steerWander = 0.25f;  // noise cycles per second
  Vector2 _throttleRange{0.3f, 0.8f};
  Vector2 _throttleInterval{2, 5};  // seconds between new throttle values
  float _stuckTime = 2;
  float _backOffTime = 1.5f;

  Handle<VehicleController> _controller;
  Random _random;
  float _clock = 0;
  float _noiseRow = 0;
  float _throttle = 0;
  float _nextThrottle = 0;
  float _stuck = 0;
  float _backingOff = 0;
};

}  // namespace engine
