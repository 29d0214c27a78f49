/*
 * Moves power and RPM by the same fraction of their remaining gaps, so both approach their targets
 * at one rate.
 */
#include "game/vehicles/helicopter/HeliEngine.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"

namespace bonebox::Skyvex {

void HeliEngine::UpdateEngine(float throttleInput) { UpdateEngine(throttleInput, engine::Time::fixedDeltaTime()); }

void HeliEngine::UpdateEngine(float throttleInput, float stepTime) {
  // With a 0.02 s step and delay 2, f is 0.04: full throttle takes RPM from 0 to 108, then 211.68.
  const float f = std::clamp(stepTime * _powerDelay, 0.0f, 1.0f);
  const float power = _powerCurve.Evaluate(throttleInput);
  _currentHp += (power * _maxHP - _currentHp) * f;
  _currentRPM += (power * _maxRPM - _currentRPM) * f;
  _normalizedRPM = _maxRPM == 0 ? 0 : std::clamp(_currentRPM / _maxRPM, 0.0f, 1.0f);
}

ENGINE_REGISTER_COMPONENT(HeliEngine, "bonebox.Skyvex.HeliEngine")

}  // namespace bonebox::Skyvex
