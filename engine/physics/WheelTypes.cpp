/*
 * Evaluates a tyre's friction curve piecewise on the size of the slip, so slips of either sign
 * grip alike.
 */
#include "engine/physics/WheelTypes.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
  slip = std::abs(slip);
  float value;
  if (slip <= extremumSlip) {
    value = extremumSlip > 0 ? extremumValue * slip / extremumSlip : extremumValue;
  } else if (slip < asymptoteSlip) {
    // With the default curve, slip 0.6 gives t = 0.5 and a value of 0.75.
    const float t = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
    value = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    value = asymptoteValue;
  }
  return std::max(0.0f, value * stiffness);
}

}  // namespace engine
