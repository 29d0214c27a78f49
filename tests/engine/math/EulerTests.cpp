/*
 * Checks conversion between Euler angles in degrees and quaternions, in both directions. The
 * forward tests fix the axis signs and the order of the three turns against a glm matrix. The
 * round-trip table then reads angles back and expects one canonical triple in [0, 360) for each
 * rotation, since many triples describe the same one. Angles are compared through DeltaAngle, so
 * values on either side of the 0/360 seam count as close.
 */
#include <gtest/gtest.h>

#include <glm/gtx/euler_angles.hpp>

#include "engine/math/Euler.h"
#include "engine/math/TextFormat.h"
#include "engine/math/VectorMath.h"

namespace engine {
namespace {

using math::Angle;
using math::DeltaAngle;

void ExpectAnglesNear(const Vector3& expected, const Vector3& actual, float tolerance) {
  EXPECT_NEAR(DeltaAngle(expected.x, actual.x), 0, tolerance) << "x " << actual.x;
  EXPECT_NEAR(DeltaAngle(expected.y, actual.y), 0, tolerance) << "y " << actual.y;
  EXPECT_NEAR(DeltaAngle(expected.z, actual.z), 0, tolerance) << "z " << actual.z;
}

TEST(EulerTest, PositiveYawTakesForwardToRight) {
  const Vector3 turned = EulerToQuaternion(Vector3(0, 90, 0)) * Vector3(0, 0, 1);
  EXPECT_TRUE(math::VectorsEqual(turned, Vector3(1, 0, 0))) << turned.x << " " << turned.z;
}

TEST(EulerTest, PositivePitchLooksDown) {
  const Vector3 forward = EulerToQuaternion(Vector3(30, 0, 0)) * Vector3(0, 0, 1);
  // y is -sin 30 = -0.5 and z is cos 30, about 0.866.
  EXPECT_NEAR(forward.y, -0.5f, 1e-6f);
  EXPECT_NEAR(forward.z, std::sqrt(3.0f) / 2, 1e-6f);
}

TEST(EulerTest, AppliesRollThenPitchThenYaw) {
  const Vector3 degrees(20, 35, -50);
  // glm takes yaw, pitch, roll here and builds Y * X * Z. The rightmost factor meets the vector
  // first, so roll is applied first and yaw last.
  const glm::mat4 reference = glm::eulerAngleYXZ(glm::radians(degrees.y), glm::radians(degrees.x),
                                                 glm::radians(degrees.z));
  const Quaternion q = EulerToQuaternion(degrees);
  // A rotation is fully determined by where it takes the three axes, so checking these covers
  // every vector.
  for (const Vector3& v : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}) {
    const Vector3 expected = Vector3(reference * Vector4(v, 0));
    EXPECT_TRUE(math::VectorsEqual(q * v, expected));
  }
}

struct EulerCase {
  Vector3 authored;
  Vector3 readBack;
};

void PrintTo(const EulerCase& c, std::ostream* os) {
  *os << math::FormatVector(c.authored) << " -> " << math::FormatVector(c.readBack);
}

class EulerRoundTripTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTripTest, ReadsBackCanonicalAnglesOfTheSameRotation) {
  const EulerCase& c = GetParam();
  const Quaternion q = EulerToQuaternion(c.authored);
  const Vector3 readBack = QuaternionToEuler(q);
  ExpectAnglesNear(c.readBack, readBack, 2e-3f);
  // The comparison above ignores whole turns and would accept 360 for 0 or -10 for 350, so the
  // range needs its own check.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(readBack[i], 0.0f);
    EXPECT_LT(readBack[i], 360.0f);
  }
  // Converting the angles back must give the same rotation, whatever triple was chosen.
  EXPECT_LT(Angle(q, EulerToQuaternion(readBack)), 0.01f);
}

// A pitch of 120 lies past the pole, so it reads as 180 - 120 = 60 with yaw and roll each turned
// by 180. At gimbal lock yaw and roll turn about the same line and just their combination
// survives: 30 - 20 = 10 looking down, 30 + 20 = 50 looking up. Roll is then reported as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTripTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}},            //
                      EulerCase{{30, 45, 60}, {30, 45, 60}},      //
                      EulerCase{{0, 90, 0}, {0, 90, 0}},          // the +90 yaw
                      EulerCase{{80, 0, 0}, {80, 0, 0}},          // pitch as content compares it
                      EulerCase{{280, 0, 0}, {280, 0, 0}},        //
                      EulerCase{{-10, -90, 370}, {350, 270, 10}},  // every component wrapped
                      EulerCase{{120, 0, 0}, {60, 180, 180}},     // pitch folded into [-90, 90]
                      EulerCase{{89.5f, 10, 20}, {89.5f, 10, 20}},  // close to, not at, the lock
                      EulerCase{{90, 30, 0}, {90, 30, 0}},        // gimbal lock, looking down
                      EulerCase{{90, 30, 20}, {90, 10, 0}},       // roll folds into yaw
                      EulerCase{{-90, 30, 20}, {270, 50, 0}},     // gimbal lock, looking up
                      EulerCase{{-1e-4f, 0, 0}, {0, 0, 0}}));     // stays below 360

TEST(EulerTest, ReadBackNormalisesItsInput) {
  const Quaternion q = EulerToQuaternion(Vector3(15, 200, 40));
  // Scaling a quaternion does not change the rotation it stands for, so lengths of 3 and 0.01 must
  // read back the same angles.
  ExpectAnglesNear(Vector3(15, 200, 40), QuaternionToEuler(q * 3.0f), 1e-3f);
  ExpectAnglesNear(Vector3(15, 200, 40), QuaternionToEuler(q * 0.01f), 1e-3f);
}

TEST(EulerTest, ReadBackOfDegenerateQuaternionIsZero) {
  // Neither a zero nor a NaN quaternion can be normalised, so the result is zero angles rather
  // than NaN.
  EXPECT_EQ(QuaternionToEuler(Quaternion(0, 0, 0, 0)), Vector3(0));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(QuaternionToEuler(Quaternion(nan, 0, 0, 0)), Vector3(0));
}

}  // namespace
}  // namespace engine
