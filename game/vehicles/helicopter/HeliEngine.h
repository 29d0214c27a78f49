#pragma once
// One engine of the helicopter: its power and RPM ease toward the power curve at the sticky
// throttle, closing clamp(step × PowerDelay, 0, 1) of the gap each physics step, so a new
// helicopter spins up from nothing.
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace bonebox::Skyvex {

class HeliEngine : public engine::Component {
 public:
  void UpdateEngine(float throttleInput);
  void UpdateEngine(float throttleInput, float stepTime);

  float CurrentHP() const { return _currentHp; }
  float CurrentRPM() const { return _currentRPM; }
  float NormalizedRPM() const { return _normalizedRPM; }
  void SetMaxRPM(float rpm) { _maxRPM = rpm; }
  void SetPowerDelay(float delay) { _powerDelay = delay; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("MaxHP", &HeliEngine::_maxHP);
    f.Field("MaxRPM", &HeliEngine::_maxRPM);
    f.Field("PowerDelay", &HeliEngine::_powerDelay);
  }

 private:
  float _maxHP = 140;
  float _maxRPM = 2700;
  float _powerDelay = 2;
  // Power over throttle: eases in and out between idle and full. Templates do not set it: curves
  // have no form in template files.
  engine::AnimationCurve _powerCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float _currentHp = 0;
  float _currentRPM = 0;
  float _normalizedRPM = 0;
};

}  // namespace bonebox::Skyvex
