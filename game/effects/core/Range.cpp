/*
 * Draws random values from a range and maps a value to its place in it, from 0 to 1.
 */
#include "game/effects/core/Range.h"

#include <cmath>

#include "engine/math/Random.h"

namespace bonebox {

float Range::RandomInRange() const { return engine::GlobalRandom().Range(Min, Max); }

int Range::RandomInRangeInteger() const {
  // Bounds of 1.2 and 3.8 become 2 and 3.
  const int low = static_cast<int>(std::ceil(Min));
  const int high = static_cast<int>(std::floor(Max));
  if (high <= low) return low;
  return engine::GlobalRandom().Range(low, high + 1);  // the generator excludes its maximum
}

float Range::Normalize(float val) const {
  // Tested first, because in a one-value range the next line would return 0.
  if (val == Min && val == Max) return 1;
  if (val <= Min) return 0;
  if (val >= Max) return 1;
  return (val - Min) / (Max - Min);
}

}  // namespace bonebox
