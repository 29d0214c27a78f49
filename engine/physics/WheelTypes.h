#pragma once
// The records of a raycast wheel: the tyre's friction curve and what the wheel touches.
#include "engine/math/Types.h"

namespace engine {

class Collider;

// Grip against slip: rising to (extremumSlip, extremumValue), falling to (asymptoteSlip,
// asymptoteValue) and flat beyond; the value, times stiffness, multiplies the wheel's load.
// Forward slip is (wheel speed − ground speed) / max(|ground speed|, 0.1 m/s); sideways slip is
// the slip angle in radians.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;

  float Evaluate(float slip) const;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
    f.Field("extremumValue", &WheelFrictionCurve::extremumValue);
    f.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    f.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    f.Field("stiffness", &WheelFrictionCurve::stiffness);
  }
};

// The wheel's contact of the last step.
struct WheelHit {
  Vector3 point{0};
  Vector3 normal{0};
  Vector3 forwardDir{0};
  Vector3 sidewaysDir{0};
  float force = 0;  // suspension force, N
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  Collider* collider = nullptr;
};

}  // namespace engine
