/*
 * Checks the quaternion helpers for building, comparing and interpolating rotations. With +z
 * forward and +y up, right is up x forward. A quaternion and its negation are the same rotation:
 * Angle and the interpolations treat them so, while QuaternionsEqual compares components and does
 * not. Degenerate input, such as a zero direction or axis, gives the identity.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"

namespace engine::math {
namespace {

const Vector3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1);

TEST(LookRotationTest, ZeroForwardGivesIdentity) {
  EXPECT_TRUE(QuaternionsEqual(LookRotation(Vector3(0)), Quaternion()));
  // Very short vectors count as zero too, since normalising them would amplify noise into a
  // direction.
  EXPECT_TRUE(QuaternionsEqual(LookRotation(Vector3(1e-6f, 0, 0)), Quaternion()));
}

TEST(LookRotationTest, BuildsRightFromUpCrossForward) {
  const Vector3 forward(1, 0, 0);
  // The length of 5 must not matter. Here right becomes (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  const Quaternion q = LookRotation(forward * 5.0f);
  EXPECT_TRUE(VectorsEqual(q * kForward, forward));
  EXPECT_TRUE(VectorsEqual(q * kUp, kUp));
  EXPECT_TRUE(VectorsEqual(q * kRight, glm::cross(kUp, forward)));
  EXPECT_TRUE(QuaternionsEqual(LookRotation(kForward), Quaternion()));
}

TEST(LookRotationTest, UpIsStraightenedAgainstForward) {
  // The given up leans towards forward. Taking out its forward part leaves (0, 1, 0), which keeps
  // the three axes perpendicular.
  const Quaternion q = LookRotation(Vector3(0, 0, 1), Vector3(0, 1, 1));
  EXPECT_TRUE(VectorsEqual(q * kForward, kForward));
  EXPECT_TRUE(VectorsEqual(q * kUp, kUp));
}

TEST(LookRotationTest, ForwardAlongUpFallsBackToFromTo) {
  for (const Vector3& forward : {Vector3(0, 1, 0), Vector3(0, -3, 0)}) {
    // Up and forward are parallel, so their cross product is zero and gives no right axis. The
    // shortest turn from +z is used instead.
    const Quaternion q = LookRotation(forward);
    EXPECT_TRUE(QuaternionsEqual(q, FromToRotation(kForward, forward)));
    EXPECT_TRUE(VectorsEqual(q * kForward, Normalize(forward)));
  }
  // Straight down is a 90 degree pitch.
  EXPECT_LT(Angle(LookRotation(Vector3(0, -1, 0)), EulerToQuaternion(Vector3(90, 0, 0))), 1e-2f);
}

TEST(FromToRotationTest, TurnsOneDirectionOntoTheOther) {
  const Vector3 from(1, 2, 3), to(-2, 0.5f, 1);
  EXPECT_TRUE(VectorsEqual(FromToRotation(from, to) * Normalize(from), Normalize(to)));
  EXPECT_TRUE(QuaternionsEqual(FromToRotation(from, from * 2.0f), Quaternion()));
  EXPECT_TRUE(QuaternionsEqual(FromToRotation(Vector3(0), to), Quaternion()));
}

TEST(FromToRotationTest, OppositeDirectionsTurnHalfway) {
  // For opposite vectors the cross product is zero and any perpendicular axis will do. Several
  // directions are tried because one fixed fallback axis would be parallel to some input.
  for (const Vector3& from : {kForward, kRight, kUp, Normalize(Vector3(1, 1, 1))}) {
    const Quaternion q = FromToRotation(from, -from);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    EXPECT_TRUE(VectorsEqual(q * from, -from));
  }
}

TEST(QuaternionMathTest, AngleBetweenRotations) {
  EXPECT_NEAR(Angle(AngleAxis(30, kUp), AngleAxis(90, kUp)), 60, 1e-3f);
  const Quaternion q = AngleAxis(40, Vector3(1, 2, 3));
  // The result must be exactly 0, though rounding can leave the dot product of a unit quaternion
  // with itself slightly off 1.
  EXPECT_EQ(Angle(q, -q), 0);  // the same rotation
  EXPECT_EQ(Angle(q, q), 0);
  EXPECT_NEAR(Angle(Quaternion(), AngleAxis(180, kRight)), 180, 1e-3f);
}

TEST(QuaternionMathTest, QuaternionsEqualComparesRepresentations) {
  const Quaternion q = AngleAxis(40, kUp);
  EXPECT_TRUE(QuaternionsEqual(q, AngleAxis(40.01f, kUp)));
  EXPECT_FALSE(QuaternionsEqual(q, AngleAxis(41, kUp)));
  // Same rotation, opposite signs: use Angle to ask whether two quaternions turn things alike.
  EXPECT_FALSE(QuaternionsEqual(q, -q));
}

TEST(QuaternionMathTest, AngleAxisNormalisesAndGuardsItsAxis) {
  EXPECT_TRUE(VectorsEqual(AngleAxis(90, Vector3(0, 5, 0)) * kForward, kRight));
  EXPECT_TRUE(QuaternionsEqual(AngleAxis(90, Vector3(0)), Quaternion()));
}

TEST(QuaternionMathTest, RotateTowardsStepsAndLands) {
  const Quaternion from, to = AngleAxis(90, kUp);
  EXPECT_NEAR(Angle(from, RotateTowards(from, to, 30)), 30, 1e-3f);
  // The 200 degree step exceeds the 90 that remain, so the target itself is returned, not an
  // approximation. Starting at the target is the case where the remaining angle is zero.
  EXPECT_EQ(RotateTowards(from, to, 200), to);
  EXPECT_EQ(RotateTowards(to, to, 5), to);
}

TEST(QuaternionMathTest, InterpolationClampsAndTakesTheShortArc) {
  const Quaternion a = AngleAxis(10, kUp), b = AngleAxis(70, kUp);
  // Halfway from 10 to 70 degrees is 40. Unclamped, a factor of 2 goes on to 10 + 2 * 60 = 130.
  EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), AngleAxis(40, kUp)), 0, 1e-2f);
  EXPECT_NEAR(Angle(Slerp(a, b, 2.0f), b), 0, 1e-2f);
  EXPECT_NEAR(Angle(SlerpUnclamped(a, b, 2.0f), AngleAxis(130, kUp)), 0, 1e-2f);
  // Blending the components of a and -b directly would head the long way round, so one sign has to
  // be flipped first.
  EXPECT_NEAR(Angle(Lerp(a, -b, 0.5f), AngleAxis(40, kUp)), 0, 1e-2f);  // -b is b
  // A straight blend of two unit quaternions is shorter than 1, so Lerp must normalise its result.
  EXPECT_NEAR(glm::length(Lerp(a, b, 0.3f)), 1.0f, 1e-6f);
  EXPECT_NEAR(Angle(Lerp(a, b, -1.0f), a), 0, 1e-2f);
}

TEST(QuaternionMathTest, InverseUndoes) {
  const Quaternion q = EulerToQuaternion(Vector3(10, 20, 30));
  EXPECT_TRUE(VectorsEqual(Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));
}

}  // namespace
}  // namespace engine::math
