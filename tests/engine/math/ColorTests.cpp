/*
 * Checks blending, comparison, 8-bit conversion and tinting of colours. Color's == has a
 * tolerance, so the EXPECT_EQ checks on Color accept small rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace engine {
namespace {

TEST(ColorTest, LerpClampsItsFactor) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4.0f), Color::white);
  EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color(0.1f, 0, 0, 0), 3.0f), Color(0.3f, 0, 0, 0));
}

TEST(ColorTest, EqualityToleratesRounding) {
  EXPECT_EQ(Color(0.1f + 0.2f, 0, 0, 1), Color(0.3f, 0, 0, 1));
  // The tolerance must stay below 0.01. Alpha counts as well: black and clear differ in nothing
  // else.
  EXPECT_FALSE(Color(0.3f, 0, 0, 1) == Color(0.31f, 0, 0, 1));
  EXPECT_FALSE(Color::black == Color::clear);
}

TEST(ColorTest, Color32ClampsAndRoundsHalfToEven) {
  EXPECT_EQ(Color32::FromColor(Color(2, -1, 0.5f, 1)), Color32(255, 0, 128, 255));  // 127.5 -> 128
  // Ties at 0.5 and 2.5 both go down to the even neighbour, 0 and 2.
  EXPECT_EQ(Color32::FromColor(Color(0.5f / 255, 2.5f / 255, 0, 0)), Color32(0, 2, 0, 0));
  for (int v : {0, 1, 127, 200, 255}) {
    const Color32 c(static_cast<uint8_t>(v), 0, 0, 255);
    EXPECT_EQ(Color32::FromColor(c.ToColor()), c);
  }
}

TEST(ColorTest, TintMultipliesChannels) {
  EXPECT_EQ(Color::magenta * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 1, 0.5f));
  // A scalar scales alpha too, from 1 to 0.5.
  EXPECT_EQ(Color::red * 0.5f, Color(0.5f, 0, 0, 0.5f));
}

}  // namespace
}  // namespace engine
