/*
 * Checks rounding and the conversion of numbers and vectors to text and back. Floats print as the
 * shortest text that reads back to the same bits, and parsing accepts a whole number or nothing,
 * reporting failure as an empty optional. Rounding sends exact halves to the even neighbour, in
 * Round and in fixed-decimal text alike. The results must not depend on the process locale, which
 * the last test replaces for a moment.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>

#include "engine/math/FmtFormatters.h"
#include "engine/math/TextFormat.h"

namespace engine::math {
namespace {

struct RoundCase {
  float value, rounded;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << FormatFloat(c.value); }

class RoundHalfToEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfToEvenTest, RoundsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(Round(GetParam().value), GetParam().rounded) << GetParam().value;
  // The cast is exact because the expected values are whole numbers within int range.
  EXPECT_EQ(RoundToInt(GetParam().value), static_cast<int>(GetParam().rounded)) << GetParam().value;
}

// 2.4999998 and 2.5000002 are the floats right beside 2.5, so they show that just the exact tie
// goes to even. 8388609 is 2^23 + 1, where floats have no fraction left: adding 0.5 and rounding
// down would give 8388610. For -0.5 a result of -0 passes as well, since it equals 0.
INSTANTIATE_TEST_SUITE_P(Table, RoundHalfToEvenTest,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2},
                                           RoundCase{3.5f, 4}, RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                                           RoundCase{-2.5f, -2}, RoundCase{2.4999998f, 2},
                                           RoundCase{2.5000002f, 3}, RoundCase{-2.6f, -3},
                                           RoundCase{8388609.0f, 8388609.0f}));

TEST(TextFormatTest, RoundToIntSaturatesAndRefusesNan) {
  EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // Converting an out-of-range float to int is undefined in C++, so the value must be clamped
  // before the cast.
  EXPECT_EQ(RoundToInt(3e9f), INT_MAX);
  EXPECT_EQ(RoundToInt(-3e9f), INT_MIN);
  // -2^31 is exactly representable as a float and is INT_MIN itself, so this is a legal value and
  // not a clamped one.
  EXPECT_EQ(RoundToInt(-2147483648.0f), INT_MIN);
}

struct FloatTextCase {
  float value;
  const char* text;
};

void PrintTo(const FloatTextCase& c, std::ostream* os) { *os << c.text; }

class FormatFloatTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FormatFloatTest, PrintsTheShortestText) { EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text); }

// Shortest means just enough digits to identify the float: the smallest subnormal is about
// 1.4e-45, but 1e-45 already reads back to it.
INSTANTIATE_TEST_SUITE_P(Table, FormatFloatTest,
                         ::testing::Values(FloatTextCase{0.1f, "0.1"}, FloatTextCase{1.0f, "1"},
                                           FloatTextCase{-2.5f, "-2.5"}, FloatTextCase{0.0f, "0"},
                                           FloatTextCase{1e20f, "1e+20"},
                                           FloatTextCase{16777216.0f, "16777216"},
                                           FloatTextCase{std::numeric_limits<float>::max(), "3.4028235e+38"},
                                           FloatTextCase{std::numeric_limits<float>::denorm_min(), "1e-45"}));

TEST(TextFormatTest, FormatFloatRoundTripsEveryKindOfFloat) {
  std::mt19937 bits(42);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns spread over the exponents, so very small and very large values come up
    // as often as ordinary ones.
    const float value = std::bit_cast<float>(static_cast<uint32_t>(bits()));
    if (std::isnan(value)) continue;
    const auto parsed = ParseFloat(FormatFloat(value));
    ASSERT_TRUE(parsed.has_value()) << FormatFloat(value);
    // Comparing bits tells -0 from 0, which == would not. NaN is skipped above because text does
    // not carry its payload.
    ASSERT_EQ(std::bit_cast<uint32_t>(*parsed), std::bit_cast<uint32_t>(value)) << FormatFloat(value);
  }
}

TEST(TextFormatTest, ShortestDoubleIsTheFloatsShortestDecimal) {
  // Plain widening of 0.1f gives 0.10000000149, while this gives the double nearest to the text
  // 0.1.
  EXPECT_EQ(ShortestDouble(0.1f), 0.1);
  EXPECT_EQ(ShortestDouble(-2.5f), -2.5);
  EXPECT_EQ(ShortestDouble(1e20f), 1e20);
  // NaN and infinity have no decimal form, so they become 0.
  EXPECT_EQ(ShortestDouble(std::numeric_limits<float>::quiet_NaN()), 0.0);
  EXPECT_EQ(ShortestDouble(-std::numeric_limits<float>::infinity()), 0.0);
  std::mt19937 bits(7);
  for (int i = 0; i < 20000; ++i) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(bits()));
    if (!std::isfinite(value)) continue;
    // Narrowing must return the original float, so the nicer decimal loses nothing.
    ASSERT_EQ(std::bit_cast<uint32_t>(static_cast<float>(ShortestDouble(value))), std::bit_cast<uint32_t>(value))
        << FormatFloat(value);
  }
}

TEST(TextFormatTest, FixedAndVectorText) {
  EXPECT_EQ(FormatFixed(1.0f, 2), "1.00");
  EXPECT_EQ(FormatFixed(0.125f, 2), "0.12");   // an exact tie goes to even
  EXPECT_EQ(FormatFixed(2.345f, 2), "2.35");   // 2.34500003 as a float
  EXPECT_EQ(FormatFixed(2.5f, 0), "2");
  EXPECT_EQ(FormatFixed(1.25f, -3), "1");      // negative decimals clamp to none
  EXPECT_EQ(FormatVector(Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)");
  EXPECT_EQ(FormatVector(Vector2(-0.5f, 10)), "(-0.50, 10.00)");
  EXPECT_EQ(FormatVector(Vector4(1, 0, 0, 1)), "(1.00, 0.00, 0.00, 1.00)");
  // The fmt formatter must produce the same two-decimal text as FormatVector.
  EXPECT_EQ(fmt::format("at {}", Vector3(1, 2.5f, -3)), "at (1.00, 2.50, -3.00)");
}

struct ParseCase {
  const char* text;
  std::optional<float> value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseFloatTest : public ::testing::TestWithParam<ParseCase> {};

// An empty optional differs from one that holds 0, so a refused text cannot pass for a parsed
// zero.
TEST_P(ParseFloatTest, ReadsWholeNumbersOnly) { EXPECT_EQ(ParseFloat(GetParam().text), GetParam().value) << GetParam().text; }

// Surrounding whitespace and a single leading plus are accepted; a second sign or trailing
// characters refuse the whole text. 1e50 is beyond the largest float, about 3.4e38, and is refused
// rather than read as infinity.
INSTANTIATE_TEST_SUITE_P(Table, ParseFloatTest,
                         ::testing::Values(ParseCase{"1.5", 1.5f}, ParseCase{"  -2.25\n", -2.25f},
                                           ParseCase{"+3", 3.0f}, ParseCase{"1e3", 1000.0f},
                                           ParseCase{"1,5", std::nullopt}, ParseCase{"abc", std::nullopt},
                                           ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt},
                                           ParseCase{"1.5x", std::nullopt}, ParseCase{"+-1", std::nullopt},
                                           ParseCase{"++1", std::nullopt}, ParseCase{"1e50", std::nullopt}));

TEST(TextFormatTest, ParseIntReadsWholeIntegersOnly) {
  EXPECT_EQ(ParseInt("42"), 42);
  EXPECT_EQ(ParseInt(" -7 "), -7);
  EXPECT_EQ(ParseInt("+8"), 8);
  EXPECT_EQ(ParseInt("4.2"), std::nullopt);
  // Larger than INT_MAX, 2147483647: overflow is a failure, not a wrapped or clamped number.
  EXPECT_EQ(ParseInt("99999999999"), std::nullopt);
  EXPECT_EQ(ParseInt(""), std::nullopt);
}

// A locale with a decimal comma, as many players' systems have.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(TextFormatTest, IgnoresTheProcessLocale) {
  // Adding the facet to the classic locale avoids relying on a comma locale being installed. The
  // new locale owns the facet and deletes it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const std::string formatted = FormatFloat(1.5f);
  const std::string fixed = FormatFixed(1.5f, 1);
  const auto parsed = ParseFloat("1.5");
  // The old locale is restored before any check runs, so failure messages and later tests do not
  // see the comma.
  std::locale::global(previous);
  EXPECT_EQ(formatted, "1.5");
  EXPECT_EQ(fixed, "1.5");
  EXPECT_EQ(parsed, 1.5f);
}

}  // namespace
}  // namespace engine::math
