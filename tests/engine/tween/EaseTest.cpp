/*
 * Samples the easing function at its ends, its middle and a few known points, with no engine or
 * tween behind it.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by its integer values, so the curves between these two names must stay
  // contiguous. Flash cannot be in the range, because it ends at 0 rather than 1.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(EvaluateEase(ease, 0), 0) << e;
    EXPECT_FLOAT_EQ(EvaluateEase(ease, 1), 1) << e;
    // Continuous at the ends: no jump just inside them.
    EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0, 0.02f) << e;
    EXPECT_NEAR(EvaluateEase(ease, 1 - 1e-4f), 1, 0.02f) << e;
  }
}

TEST(EaseTest, InOutCurvesPassThroughTheMiddle) {
  for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutExpo, Ease::InOutBack,
                    Ease::InOutBounce, Ease::InOutElastic})
    EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f) << static_cast<int>(ease);
}

TEST(EaseTest, KnownMidpoints) {
  // 1 - 0.5 * 0.5 = 0.75 for the out curve, against 0.5 * 0.5 = 0.25 for the in curve.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0);   // pulls back before going
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1);  // overshoots before settling
}

TEST(EaseTest, AFlashGoesOutAndComesBack) {
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 0), 0);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 0.5f), 1);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1), 0, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.25f), EvaluateEase(Ease::Flash, 0.75f), 1e-6f);
}

}  // namespace
}  // namespace engine
