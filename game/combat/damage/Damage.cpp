#include "game/combat/damage/Damage.h"

#include <cmath>
#include <limits>

namespace bonebox {

int32_t TruncateDamage(float amount) {
  // Out-of-range and NaN amounts would be undefined as a plain cast: they saturate instead.
  if (std::isnan(amount)) return 0;
  const float t = std::trunc(amount);
  if (t >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (t <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

}  // namespace bonebox
