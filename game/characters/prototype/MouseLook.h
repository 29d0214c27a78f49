#pragma once
// The prototype cameras' mouse look: yaw from the "Mouse X" axis and pitch against "Mouse Y",
// both scaled by a sensitivity and held within 90 degrees either way.
#include <algorithm>

#include "engine/math/Types.h"

namespace bonebox {

inline constexpr float kMouseLookLimit = 90;

// `look` holds yaw in x and pitch in y, in degrees.
inline engine::Vector2 AdvanceMouseLook(engine::Vector2 look, float mouseX, float mouseY, float sensitivity) {
  look.x = std::clamp(look.x + mouseX * sensitivity, -kMouseLookLimit, kMouseLookLimit);
  look.y = std::clamp(look.y - mouseY * sensitivity, -kMouseLookLimit, kMouseLookLimit);
  return look;
}

}  // namespace bonebox
