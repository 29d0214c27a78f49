/*
 * Checks the spring-like smoothing that moves a value towards a target over many steps. The caller
 * keeps the velocity and passes it by reference, so each call continues from the last one. The
 * tests step the function in a loop and check that it neither turns back nor passes the target,
 * obeys the speed cap, and takes the short way round for angles.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>

#include "engine/math/VectorMath.h"

namespace engine::math {
namespace {

// An infinite limit switches the speed cap off.
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

struct DampCase {
  float smoothTime, deltaTime;
};

void PrintTo(const DampCase& c, std::ostream* os) {
  *os << "smoothTime " << c.smoothTime << " dt " << c.deltaTime;
}

class SmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ConvergesWithoutOvershoot) {
  const auto [smoothTime, deltaTime] = GetParam();
  float value = 0, velocity = 0;
  // Even the slow cases settle well within this: 2000 steps of 1/60 s are 33 s, over a hundred
  // smooth times of 0.3 s.
  for (int i = 0; i < 2000; ++i) {
    const float next = SmoothDamp(value, 10, velocity, smoothTime, kNoSpeedLimit, deltaTime);
    ASSERT_GE(next, value) << "step " << i;
    ASSERT_LE(next, 10.0f) << "step " << i;
    value = next;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

// The third case takes steps ten times its smooth time, where a naive integration would overshoot.
// The last has a smooth time of zero, which must not end in a division by zero.
INSTANTIATE_TEST_SUITE_P(Steps, SmoothDampTest,
                         ::testing::Values(DampCase{0.3f, 1 / 60.0f}, DampCase{1.0f, 0.02f},
                                           DampCase{0.05f, 0.5f},    // step far beyond the spring
                                           DampCase{0.0f, 0.02f}));  // smooth time floored

TEST(SmoothDampTest, SpeedStaysUnderTheCap) {
  float value = 0, velocity = 0;
  for (int i = 0; i < 100; ++i) {
    const float next = SmoothDamp(value, 100, velocity, 0.5f, 2.0f, 0.02f);
    // At most 2 * 0.02 = 0.04 per step, so 100 steps cover about 4 of the 100 units and the cap
    // stays in force throughout.
    ASSERT_LE(next - value, 2.0f * 0.02f + 1e-5f);
    value = next;
  }
}

TEST(SmoothDampTest, ZeroDeltaTimeChangesNothing) {
  float velocity = 3;
  // With no time passing, a velocity worked out as distance over time would be 0 / 0. The old
  // velocity must survive a paused frame.
  EXPECT_EQ(SmoothDamp(1.0f, 1.0f, velocity, 0.2f, kNoSpeedLimit, 0), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
  Vector3 velocity3(1, 2, 3);
  EXPECT_EQ(SmoothDamp(Vector3(5), Vector3(0), velocity3, 0.2f, kNoSpeedLimit, 0), Vector3(5));
  EXPECT_EQ(velocity3, Vector3(1, 2, 3));
}

TEST(SmoothDampTest, VectorConvergesWithoutOvershoot) {
  const Vector3 target(3, -4, 12);
  Vector3 value(0), velocity(0);
  for (int i = 0; i < 1000; ++i) {
    // The start is the origin, so the starting offset equals target and the dot product below goes
    // negative once the value has passed it.
    value = SmoothDamp(value, target, velocity, 0.2f, kNoSpeedLimit, 0.02f);
    // Passing the target would turn the remaining offset against the starting one.
    ASSERT_GE(glm::dot(target - value, target), -1e-4f) << "step " << i;
  }
  EXPECT_LT(glm::length(target - value), 1e-3f);
}

TEST(SmoothDampTest, AngleGoesTheShortWayRound) {
  float angle = 350, velocity = 0;
  for (int i = 0; i < 500; ++i) {
    // From 350 the short way to 10 is up by 20, so the angle climbs to about 370 and is not
    // wrapped. That is why the last check uses DeltaAngle.
    const float next = SmoothDampAngle(angle, 10, velocity, 0.1f, kNoSpeedLimit, 0.02f);
    ASSERT_GE(next, angle);
    angle = next;
  }
  EXPECT_NEAR(DeltaAngle(angle, 10), 0, 1e-3f);
}

}  // namespace
}  // namespace engine::math
