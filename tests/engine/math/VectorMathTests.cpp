/*
 * Pins the vector and scalar math helpers to hand-worked values, above all at their edges: vectors
 * too short to have a direction, cosines rounded past 1, angles that wrap and parameters outside 0
 * to 1. Angles, approximate equality and angle differences are tables fed to parameterized tests,
 * so each row passes or fails by itself. VectorsEqual gets a test of its own and then serves other
 * tests as their comparison. Results are compared exactly where a guard or clamp hands back a
 * known value, and mostly with a tolerance where rounding can enter.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/TextFormat.h"
#include "engine/math/VectorMath.h"

namespace engine::math {
namespace {

TEST(VectorMathTest, NormalizeGivesZeroForVectorsTooShortToPoint) {
  // The cut-off is pinned from both sides: a length of 1e-5 still gives exactly zero, while 2e-5
  // already gives a unit vector.
  EXPECT_EQ(Normalize(Vector3(1e-5f, 0, 0)), Vector3(0));
  EXPECT_EQ(Normalize(Vector3(0)), Vector3(0));
  EXPECT_NEAR(glm::length(Normalize(Vector3(2e-5f, 0, 0))), 1.0f, 1e-6f);
  EXPECT_TRUE(VectorsEqual(Normalize(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f)));
  EXPECT_EQ(Normalize(Vector2(0, 1e-6f)), Vector2(0));
}

TEST(VectorMathTest, VectorsEqualAtTinySquaredDifference) {
  // Floats near 3 lie about 2.4e-7 apart, so both offsets survive the addition. Their squares are
  // about 8e-11, which must count as equal, and 4e-10, which must not.
  EXPECT_TRUE(VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 9e-6f)));
  EXPECT_FALSE(VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 2e-5f)));
  EXPECT_TRUE(VectorsEqual(Vector2(5, 5), Vector2(5, 5)));
}

struct AngleCase {
  Vector3 from, to;
  float degrees;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// AngleCase; without it a failing row is shown as raw bytes.
void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << FormatFloat(c.from.x) << "," << FormatFloat(c.from.y) << "," << FormatFloat(c.from.z) << " to "
      << FormatFloat(c.to.x) << "," << FormatFloat(c.to.y) << "," << FormatFloat(c.to.z);
}

class VectorAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(VectorAngleTest, MeasuresUnsignedDegrees) {
  const AngleCase& c = GetParam();
  const float angle = Angle(c.from, c.to);
  // The arc cosine of a value past 1 is NaN; this check tells that failure apart from an angle
  // that is merely wrong.
  EXPECT_FALSE(std::isnan(angle));
  EXPECT_NEAR(angle, c.degrees, 1e-3f);
}

// The last two rows sit on either side of the small-product guard: lengths of 1e-8 multiply to
// 1e-16 and give 0, lengths of 1e-7 multiply to 1e-14 and give the true 90.
INSTANTIATE_TEST_SUITE_P(
    Guards, VectorAngleTest,
    ::testing::Values(AngleCase{{1, 0, 0}, {0, 1, 0}, 90},
                      AngleCase{{1, 0, 0}, {-2, 0, 0}, 180},
                      AngleCase{{0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}, 0},  // cosine rounds past 1
                      AngleCase{{0, 0, 0}, {1, 0, 0}, 0},                    // zero vector
                      AngleCase{{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0},            // product below 1e-15
                      AngleCase{{1e-7f, 0, 0}, {0, 1e-7f, 0}, 90}));         // product above it

TEST(VectorMathTest, SignedAngleTakesTheSignOfTheAxisSide) {
  const Vector3 up(0, 1, 0);
  // Looking down from above, +Z to +X is a positive yaw.
  EXPECT_NEAR(SignedAngle(Vector3(0, 0, 1), Vector3(1, 0, 0), up), 90, 1e-4f);
  // Swapping the two vectors reverses their cross product, which then points away from the axis
  // and flips the sign.
  EXPECT_NEAR(SignedAngle(Vector3(1, 0, 0), Vector3(0, 0, 1), up), -90, 1e-4f);
  EXPECT_EQ(SignedAngle(Vector3(1, 0, 0), Vector3(1, 0, 0), up), 0);
  // In 2D the sign needs no axis: counter-clockwise, from +X to +Y, is positive.
  EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90, 1e-4f);
  EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90, 1e-4f);
}

TEST(VectorMathTest, ProjectionsAndReflection) {
  const Vector3 v(3, 4, 5);
  // The axis need not be unit length: dot(v, n) = 8 over dot(n, n) = 4 gives 2, and 2 * (0, 2, 0)
  // = (0, 4, 0). Taking that from v leaves the (3, 0, 5) expected on the plane.
  EXPECT_TRUE(VectorsEqual(Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0)));
  EXPECT_EQ(Project(v, Vector3(0)), Vector3(0));
  EXPECT_TRUE(VectorsEqual(ProjectOnPlane(v, Vector3(0, 2, 0)), Vector3(3, 0, 5)));
  EXPECT_EQ(ProjectOnPlane(v, Vector3(0)), v);                  // degenerate normal: unchanged
  EXPECT_EQ(ProjectOnPlane(v, Vector3(1e-20f, 0, 0)), v);       // squared length below FLT_MIN
  // The normal is unit length here: the dot product is -1, so the vector gains twice the normal
  // and y goes from -1 to 1.
  EXPECT_TRUE(VectorsEqual(Reflect(Vector3(1, -1, 0), Vector3(0, 1, 0)), Vector3(1, 1, 0)));
  EXPECT_TRUE(VectorsEqual(Reflect(Vector2(1, -1), Vector2(0, 1)), Vector2(1, 1)));
}

TEST(VectorMathTest, ClampMagnitudeAndMoveTowards) {
  EXPECT_TRUE(VectorsEqual(ClampMagnitude(Vector3(0, 30, 40), 5), Vector3(0, 3, 4)));
  EXPECT_EQ(ClampMagnitude(Vector3(1, 0, 0), 5), Vector3(1, 0, 0));
  EXPECT_TRUE(VectorsEqual(MoveTowards(Vector3(0), Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
  EXPECT_EQ(MoveTowards(Vector3(0), Vector3(1, 2, 3), 100), Vector3(1, 2, 3));  // lands exactly
  // Start and target coincide, so the distance is 0 and a division by it would give NaN.
  EXPECT_EQ(MoveTowards(Vector2(1, 1), Vector2(1, 1), 0), Vector2(1, 1));
}

TEST(VectorMathTest, LerpClampsAndLerpUnclampedDoesNot) {
  EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(Lerp(Vector3(0), Vector3(2), 0.5f), Vector3(1));
  EXPECT_EQ(Lerp(Vector3(0), Vector3(2), 3.0f), Vector3(2));
}

TEST(VectorMathTest, SlerpFollowsTheArcAndBlendsLength) {
  // Lengths 2 and 4 blend to 3 while the direction turns 45 degrees, to (1, 0, 1). A straight
  // blend would give (1, 0, 2), which has neither that length nor that direction.
  const Vector3 halfway = Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f);
  EXPECT_NEAR(glm::length(halfway), 3.0f, 1e-5f);
  EXPECT_NEAR(Angle(halfway, Vector3(1, 0, 1)), 0.0f, 1e-2f);
  EXPECT_TRUE(VectorsEqual(Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 7), Vector3(0, 0, 4)));
  // Opposite directions still turn through a well-defined half circle.
  const Vector3 turned = Slerp(Vector3(1, 0, 0), Vector3(-1, 0, 0), 0.5f);
  // A straight blend would pass through zero here. Opposite vectors do not fix a turning plane, so
  // the checks ask just for unit length and a right angle to the start.
  EXPECT_NEAR(glm::length(turned), 1.0f, 1e-5f);
  EXPECT_NEAR(Angle(turned, Vector3(1, 0, 0)), 90.0f, 1e-3f);
}

struct ApproximatelyCase {
  float a, b;
  bool equal;
};

void PrintTo(const ApproximatelyCase& c, std::ostream* os) { *os << FormatFloat(c.a) << " vs " << FormatFloat(c.b); }

class ApproximatelyTest : public ::testing::TestWithParam<ApproximatelyCase> {};

TEST_P(ApproximatelyTest, ToleratesRoundingAtAnyScale) {
  EXPECT_EQ(Approximately(GetParam().a, GetParam().b), GetParam().equal)
      << GetParam().a << " vs " << GetParam().b;
}

// The tolerance grows with the values: 0.5 passes at a million, yet 2e-6 fails at 1. Next to zero
// a purely relative tolerance would vanish, so an absolute floor takes over, which the rows place
// between 7 and 9 times FLT_MIN.
INSTANTIATE_TEST_SUITE_P(Table, ApproximatelyTest,
                         ::testing::Values(ApproximatelyCase{1.0f, 1.0f, true},
                                           ApproximatelyCase{1.0f, 1.0f + 5e-7f, true},
                                           ApproximatelyCase{1.0f, 1.0f + 2e-6f, false},
                                           ApproximatelyCase{1e6f, 1e6f + 0.5f, true},
                                           ApproximatelyCase{0.0f, FLT_MIN * 7, true},
                                           ApproximatelyCase{0.0f, FLT_MIN * 9, false},
                                           ApproximatelyCase{0.0f, 1e-30f, false}));

TEST(VectorMathTest, ScalarHelpers) {
  // Zero counts as positive, so callers get 1 here and not 0.
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(-0.1f), -1.0f);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-2.0f), 0.0f);
  // Negative input wraps upward into the range: -1 + 3 = 2, where std::fmod would give -1.
  EXPECT_NEAR(Repeat(-1.0f, 3.0f), 2.0f, 1e-6f);
  EXPECT_NEAR(Repeat(7.5f, 3.0f), 1.5f, 1e-6f);
  // The value runs up to 2 and back over a period of 4, so 3.5 is on the way down at 4 - 3.5 =
  // 0.5.
  EXPECT_NEAR(PingPong(3.5f, 2.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(PingPong(1.5f, 2.0f), 1.5f, 1e-6f);
  EXPECT_EQ(InverseLerp(2, 6, 3), 0.25f);
  EXPECT_EQ(InverseLerp(2, 6, 10), 1.0f);
  // An empty range has no width to divide by and yields 0.
  EXPECT_EQ(InverseLerp(2, 2, 10), 0.0f);
  EXPECT_EQ(MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
  EXPECT_EQ(MoveTowards(1.0f, 2.0f, 1.5f), 2.0f);
}

struct DeltaAngleCase {
  float current, target, delta;
};

void PrintTo(const DeltaAngleCase& c, std::ostream* os) { *os << c.current << " to " << c.target; }

class DeltaAngleTest : public ::testing::TestWithParam<DeltaAngleCase> {};

TEST_P(DeltaAngleTest, TakesTheShorterWayRound) {
  EXPECT_NEAR(DeltaAngle(GetParam().current, GetParam().target), GetParam().delta, 1e-4f);
}

// From 350 to 10 the raw difference is -340, which wraps to 20. An exact half turn is a tie and
// comes out as +180, also from 540 after a full turn is taken off.
INSTANTIATE_TEST_SUITE_P(Table, DeltaAngleTest,
                         ::testing::Values(DeltaAngleCase{350, 10, 20}, DeltaAngleCase{10, 350, -20},
                                           DeltaAngleCase{0, 180, 180}, DeltaAngleCase{0, 540, 180},
                                           DeltaAngleCase{-720, 90, 90}, DeltaAngleCase{30, 30, 0}));

TEST(VectorMathTest, MoveTowardsAngleCrossesZero) {
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // The gap is 20 degrees, so a step of 30 lands on the target as it was given, 10 and not 370.
  EXPECT_EQ(MoveTowardsAngle(350, 10, 30), 10);
}

}  // namespace
}  // namespace engine::math
