/*
 * Checks a two-dimensional noise field with values from 0 to 1. It is 0.5 at whole-number
 * coordinates, continuous between them, repeats every 256 units, and falls back to 0.5 for NaN or
 * infinite input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Noise.h"

namespace engine::math {
namespace {

TEST(PerlinNoiseTest, IsMidValueOnTheLattice) {
  for (float x : {-3.0f, 0.0f, 1.0f, 255.0f, 1000.0f})
    for (float y : {-7.0f, 0.0f, 2.0f}) EXPECT_NEAR(PerlinNoise(x, y), 0.5f, 1e-6f);
}

TEST(PerlinNoiseTest, StaysInUnitRangeAndVariesSmoothly) {
  float low = 1, high = 0;
  constexpr float kStep = 0.01f;
  // Steps of 0.037 and 0.041 do not line up with the whole-number lattice, so samples fall at many
  // offsets within the cells, on both sides of zero.
  for (float x = -4; x < 4; x += 0.037f) {
    for (float y = -4; y < 4; y += 0.041f) {
      const float n = PerlinNoise(x, y);
      low = std::min(low, n);
      high = std::max(high, n);
      // Neighbouring samples differ little: the field has no seams.
      ASSERT_LT(std::fabs(PerlinNoise(x + kStep, y) - n), 0.05f) << x << ", " << y;
    }
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_LT(low, 0.25f);   // actually spans the range
  EXPECT_GT(high, 0.75f);
}

TEST(PerlinNoiseTest, IsDeterministicAndTilesEvery256) {
  EXPECT_EQ(PerlinNoise(1.3f, 2.7f), PerlinNoise(1.3f, 2.7f));
  // Quarter fractions are exact in a float even at 257.25, so the offset of 256 itself adds no
  // rounding.
  EXPECT_NEAR(PerlinNoise(1.25f, 2.75f), PerlinNoise(257.25f, 2.75f), 1e-4f);
  EXPECT_NE(PerlinNoise(1.25f, 2.75f), PerlinNoise(2.75f, 1.25f));
}

TEST(PerlinNoiseTest, NonFiniteInputGivesTheMidValue) {
  EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 0), 0.5f);
  // Infinity has no cell and no fraction within one, so it cannot go through the normal
  // computation.
  EXPECT_EQ(PerlinNoise(0, std::numeric_limits<float>::infinity()), 0.5f);
}

}  // namespace
}  // namespace engine::math
