#include <gtest/gtest.h>

#include "game/meta/ads/AdTimeText.h"

namespace bonebox {
namespace {

struct TimeCase {
  int seconds;
  const char* time;
  const char* label;
};

TEST(AdTimeTextTest, MinutesAndSecondsWithoutPaddingAndReadyAtZero) {
  const TimeCase cases[] = {
      {0, "0:0", "RDY"},       {1, "0:1", "0:1"},          {59, "0:59", "0:59"},       {60, "1:0", "1:0"},
      {65, "1:5", "1:5"},      {1199, "19:59", "19:59"},   {1200, "20:0", "20:0"},
      // An hour and more keeps counting minutes.
      {3600, "60:0", "60:0"},  {3725, "62:5", "62:5"},
      // A countdown never shows a negative time.
      {-3, "0:0", "RDY"},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(AdTimeText(c.seconds), c.time) << c.seconds;
    EXPECT_EQ(AdTimerLabelText(c.seconds), c.label) << c.seconds;
  }
}

}  // namespace
}  // namespace bonebox
