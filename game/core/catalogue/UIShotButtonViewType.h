#pragma once
#include <cstdint>

namespace bonebox {

// The icon of an on-screen fire button, as a gun declares it on its template. Here, below both the
// guns and the UI, so that the two share one definition.
enum class UIShotButtonViewType : int32_t {
  Bullets = 0,
  PhysicalRay = 1,
  Arrow = 2,
  Electrical = 3,
  Pin = 4,
  Rocket = 5,
  Subgun = 6,
  LightCannon = 7,
};

}  // namespace bonebox
