/*
 * Checks how a curve stores its keys and turns a time into a value. Keys are sorted by time and no
 * two share one, which lets Evaluate pick the segment around a time and blend its two ends. Plain
 * segments use a Hermite blend of values and tangents, while weighted ones first solve a Bezier
 * for the requested time. Edge cases such as no keys, NaN or infinite times and infinite tangents
 * each have a defined result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, EmptyCurveIsZeroAndOneKeyIsItsValue) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  const AnimationCurve single({Keyframe{2, 7}});
  for (float t : {-10.0f, 2.0f, 10.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);
}

struct CurveSample {
  float time;
  float value;
};

// Keyframe fields run time, value, in tangent, out tangent. A segment uses the out tangent of its
// left key and the in tangent of its right key.
class CurveFixture : public ::testing::Test {
 protected:
  // Authored out of order: the curve sorts them.
  AnimationCurve curve{{Keyframe{2, 4, 0, 0}, Keyframe{0, 1, 0, 3}, Keyframe{1, 2, 1, 1}}};
};

TEST_F(CurveFixture, KeysAreSortedByTime) {
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[0].time, 0);
  EXPECT_EQ(curve.keys()[1].time, 1);
  EXPECT_EQ(curve.keys()[2].time, 2);
}

// Both segments are one unit long, so m equals the tangent. The midpoints come to 0.5 + 0.375 + 1
// - 0.125 = 1.75 and 1 + 0.125 + 2 - 0 = 3.125.
TEST_F(CurveFixture, EvaluatesKeysBetweenAndOutside) {
  // Between keys the value is the Hermite blend: at s = 0.5,
  // 0.5 * v0 + 0.125 * m0 + 0.5 * v1 - 0.125 * m1 with m = tangent * segment length.
  const CurveSample samples[] = {
      {0, 1},   {1, 2},   {2, 4},                                   // at the keys
      {0.5f, 0.5f * 1 + 0.125f * 3 + 0.5f * 2 - 0.125f * 1},        // first segment
      {1.5f, 0.5f * 2 + 0.125f * 1 + 0.5f * 4 - 0.125f * 0},        // second segment
      {-5, 1},  {50, 4},                                            // held outside
  };
  for (const CurveSample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-6f) << s.time;
}

TEST_F(CurveFixture, NanTimeReadsTheFirstValue) {
  // NaN compares false with everything, so a key search needs a definite answer for it: the first
  // key's value.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST_F(CurveFixture, AddKeyKeepsOrderAndRefusesTakenTimes) {
  // AddKey returns the index the key lands on: 1.5 goes between times 1 and 2, so 2. A taken or
  // non-finite time gives -1 and leaves the curve as it was.
  EXPECT_EQ(curve.AddKey(Keyframe{1.5f, 0}), 2);
  EXPECT_EQ(curve.AddKey(Keyframe{1, 9}), -1);
  EXPECT_EQ(curve.AddKey(Keyframe{kInfinity, 9}), -1);
  EXPECT_EQ(curve.length(), 4);
  EXPECT_EQ(curve.Evaluate(1.5f), 0.0f);
  EXPECT_TRUE(curve.RemoveKey(2));
  // Three keys remain after the removal, so index 3 is one past the end.
  EXPECT_FALSE(curve.RemoveKey(3));
  EXPECT_FALSE(curve.RemoveKey(-1));
}

TEST(AnimationCurveTest, SetKeysDropsKeysThatCannotBePlaced) {
  AnimationCurve curve;
  // The return value counts the dropped keys: the NaN and the infinite time go, the key at 0
  // stays.
  EXPECT_EQ(curve.SetKeys({Keyframe{std::numeric_limits<float>::quiet_NaN(), 1}, Keyframe{0, 2},
                           Keyframe{-kInfinity, 3}}),
            2);
  EXPECT_EQ(curve.length(), 1);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey) {
  // An infinite tangent would turn the blend into infinity or NaN, so the segment becomes a step
  // that jumps at the next key.
  const AnimationCurve stepped({Keyframe{0, 1, 0, kInfinity}, Keyframe{1, 5}});
  EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, HelpersShapeTheirCurves) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_NEAR(linear.Evaluate(0.5f), 2.5f, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(1.5f), 7.5f, 1e-5f);

  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow finish

  const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
  EXPECT_EQ(constant.Evaluate(0.3f), 3.0f);

  // Start and end share time 1, and two keys cannot, so just the first key with value 2 is left.
  EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).length(), 1);
  EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Evaluate(3), 2.0f);
}

// With handles a third of the segment long, the Bezier's time runs linearly in its parameter,
// which makes it the same curve as the Hermite blend.
TEST(AnimationCurveTest, WeightsOfAThirdMatchThePlainCurve) {
  Keyframe a{0, 0, 0, 2}, b{2, 1, -1, 0};
  const AnimationCurve plain({a, b});
  a.weightedMode = WeightedMode::Both;
  b.weightedMode = WeightedMode::Both;
  const AnimationCurve weighted({a, b});
  // 0.125 is exact in binary, so t reaches 2 without drift and the last key is tested too.
  for (float t = 0; t <= 2; t += 0.125f) EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-5f) << t;
}

TEST(AnimationCurveTest, HeavyWeightsSolveTheBezierForTime) {
  // Flat tangents with full-length handles: time x(u) = 3(1-u)^2 u + u^3 and value
  // y(u) = 3(1-u) u^2 + u^3. At time 0.25, u = 0.10315, so the value is 0.029725.
  Keyframe a{0, 0, 0, 0, 1 / 3.f, 1.0f, WeightedMode::Out};
  Keyframe b{1, 1, 0, 0, 1.0f, 1 / 3.f, WeightedMode::In};
  const AnimationCurve curve({a, b});
  EXPECT_NEAR(curve.Evaluate(0.25f), 0.029725f, 1e-4f);
  // The two handles mirror each other, so x(1-u) = 1 - x(u), and likewise for y. That fixes the
  // middle at 0.5 and makes the value at 0.75 one minus the value at 0.25.
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(0.75f), 1 - 0.029725f, 1e-4f);

  // Only the weighted side of a segment uses its weight.
  a.weightedMode = WeightedMode::None;
  // Key a still stores an out weight of 1 but no longer applies it, while b's in weight still
  // counts. The shape in between changes; the end values do not depend on weights.
  const AnimationCurve oneSided({a, b});
  EXPECT_NE(oneSided.Evaluate(0.25f), curve.Evaluate(0.25f));
  EXPECT_NEAR(oneSided.Evaluate(0), 0.0f, 1e-6f);
  EXPECT_NEAR(oneSided.Evaluate(1), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
