/*
 * Checks that the random generator is repeatable and that its draws are well spread. A seed fixes
 * the whole sequence, and each draw advances the shared state, so results depend on the order of
 * calls. Float ranges include both ends, while integer ranges leave out the maximum. The geometric
 * draws are tested over thousands of samples with fixed seeds, so a failure repeats on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include <glm/geometric.hpp>

#include "engine/math/Random.h"

namespace engine {
namespace {

// Seeds whose first draw is the top and the bottom of the 24-bit range, found by search: they
// show that a float range really reaches both of its ends.
constexpr uint32_t kSeedFirstDrawHighest = 14784396u;
constexpr uint32_t kSeedFirstDrawLowest = 68341133u;

TEST(RandomTest, SameSeedReplaysTheSameDraws) {
  Random a(1234), b(1234);
  // Mixing the kinds of draw shows that each one consumes the same amount of state in both
  // generators.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(a.Value(), b.Value());
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
  }
}

TEST(RandomTest, SetSeedRestartsTheSequence) {
  Random random(99);
  const float first = random.Value();
  random.Value();
  random.SetSeed(99);
  EXPECT_EQ(random.Value(), first);
  random.SetSeed(100);
  EXPECT_NE(random.Value(), first);
}

TEST(RandomTest, SequenceIsPinnedAcrossMachines) {
  // mt19937 seeded with 5489 first yields 3499211612; its top 24 bits over 2^24 - 1.
  Random random;
  // 3499211612 / 256 rounds down to 13668795, giving about 0.8147. Dividing by 2^24 - 1 rather
  // than 2^24 is what lets a draw reach exactly 1.
  EXPECT_FLOAT_EQ(random.Value(), 13668795.0f / 16777215.0f);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random high(kSeedFirstDrawHighest);
  // The first draw is 1, so the result is 2 + 1 * (5 - 2) = 5. The reseed below is needed because
  // this call used that draw up.
  EXPECT_EQ(high.Range(2.0f, 5.0f), 5.0f);
  high.SetSeed(kSeedFirstDrawHighest);
  EXPECT_EQ(high.Value(), 1.0f);
  Random low(kSeedFirstDrawLowest);
  EXPECT_EQ(low.Range(2.0f, 5.0f), 2.0f);
}

TEST(RandomTest, FloatRangeStaysInside) {
  Random random(7);
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Range(-3.0f, 4.0f);
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, 4.0f);
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, IntRangeExcludesMaximum) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(random.Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(RandomTest, IntRangeGivesMinimumWhenEmptyOrReversed) {
  Random random(7);
  // An empty span has nothing to pick from, so the minimum comes back, also when the bounds are
  // reversed.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, IntRangeCoversTheWholeIntSpan) {
  Random random(7);
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    // The span INT_MAX - INT_MIN is 4294967295, which overflows a signed 32-bit int.
    const int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, GeometricDrawsLandWhereTheySay) {
  Random random(11);
  Vector3 sphereSum(0);
  for (int i = 0; i < 5000; ++i) {
    // The slack allows for rounding in the length of points right at the edge.
    ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
    const Vector3 onSphere = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(onSphere), 1.0f, 1e-5f);
    // Random unit vectors largely cancel out: the mean of 5000 has a length of about 1 /
    // sqrt(5000) = 0.014, well under the 0.05 limit.
    sphereSum += onSphere;
    ASSERT_NEAR(glm::length(random.RotationUniform()), 1.0f, 1e-5f);
  }
  // Uniform on the sphere: no direction is favoured.
  EXPECT_LT(glm::length(sphereSum / 5000.0f), 0.05f);
}

TEST(RandomTest, UniformRotationsTurnForwardEverywhere) {
  Random random(3);
  Vector3 sum(0);
  // Uniform rotations must send a fixed vector evenly over the sphere. Unit length alone, checked
  // above, would not reveal a bias.
  for (int i = 0; i < 5000; ++i) sum += random.RotationUniform() * Vector3(0, 0, 1);
  EXPECT_LT(glm::length(sum / 5000.0f), 0.05f);
}

// Comparing addresses shows that both calls return the same object, so its callers share one
// sequence.
TEST(RandomTest, GlobalGeneratorIsShared) { EXPECT_EQ(&GlobalRandom(), &GlobalRandom()); }

}  // namespace
}  // namespace engine
