/*
 * Checks the JSON text the engine writes and the depth check it can make on text without building
 * a tree. Floats go through ShortestDouble before they enter a tree, and WriteJsonText then prints
 * the result; the two steps are tested together. Everything else is compared with the library's
 * own dump, apart from non-finite numbers and invalid UTF-8, where the writer has its own answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/math/TextFormat.h"
#include "engine/platform/JsonNesting.h"
#include "engine/platform/JsonWriter.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

struct FloatTextCase {
  float value;
  const char* text;
};

class WrittenFloatTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(WrittenFloatTest, IsTheShortestTextOfTheFloat) {
  // Widening 0.1f straight to double gives 0.10000000149011612, and that is what would be printed.
  // ShortestDouble has to yield the double whose shortest text is that of the float.
  const ordered_json json = math::ShortestDouble(GetParam().value);
  EXPECT_EQ(WriteJsonText(json), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrittenFloatTest,
    ::testing::Values(FloatTextCase{0.1f, "0.1"}, FloatTextCase{-0.4420182f, "-0.4420182"},
                      FloatTextCase{-138.80762f, "-138.80762"}, FloatTextCase{0.035025390f, "0.03502539"},
                      FloatTextCase{1.0f, "1.0"}, FloatTextCase{-0.0f, "-0.0"}, FloatTextCase{1e30f, "1e+30"},
                      FloatTextCase{3.4028235e38f, "3.4028235e+38"}, FloatTextCase{1e-45f, "1e-45"},
                      FloatTextCase{std::numeric_limits<float>::quiet_NaN(), "0.0"},
                      FloatTextCase{std::numeric_limits<float>::infinity(), "0.0"}));

TEST(JsonWriterTest, LaysTreesOutAsTheLibraryDoes) {
  // Everything but floats prints as nlohmann's own dump, compact and indented.
  const ordered_json tree = {{"name", "Zoë \"the\" {tester}\n"},
                             {"count", -3},
                             {"big", 18446744073709551615ull},
                             {"flags", {true, false, nullptr}},
                             {"empty", ordered_json::object()},
                             {"none", ordered_json::array()},
                             {"nested", {{"a", {1, {{"b", "c"}}}}}}};
  // An indent of -1 gives one compact line; 0 still breaks lines but does not indent them.
  for (int indent : {-1, 0, 2, 4}) EXPECT_EQ(WriteJsonText(tree, indent), tree.dump(indent)) << indent;
  EXPECT_EQ(WriteJsonText({{"v", 0.5}, {"w", 2.0}}, 2), "{\n  \"v\": 0.5,\n  \"w\": 2.0\n}");
  // A double JSON cannot hold, put in the tree directly.
  EXPECT_EQ(WriteJsonText({std::nan(""), -HUGE_VAL}), "[0,0]");
}

TEST(JsonWriterTest, ReplacesInvalidUtf8InsteadOfFailing) {
  // By default the library's dump throws on such bytes. Here the stray 0xFF in the key and the
  // cut-off sequence in the value each become U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(WriteJsonText(ordered_json{{"k\xff", "a\xc3"}}), "{\"k\xef\xbf\xbd\":\"a\xef\xbf\xbd\"}");
}

TEST(JsonNestingTest, CountsOpenObjectsAndArraysOutsideStrings) {
  auto nested = [](int levels, const std::string& inner) {
    return std::string(levels, '[') + inner + std::string(levels, ']');
  };
  // maxDepth is the deepest level still allowed: four open brackets pass a limit of 4 and five do
  // not. Objects and arrays count alike, so an innermost {} in place of 2 tips the nested example
  // from 4 to 5. Brackets inside strings do not count, and an escaped quote does not end a string.
  const struct {
    std::string text;
    int maxDepth;
    bool tooDeep;
  } cases[] = {
      {"1", 0, false},
      {"[]", 0, true},
      {nested(4, ""), 4, false},
      {nested(5, ""), 4, true},
      {nested(5, "1"), 4, true},
      {R"({"a": {"b": [1, {"c": 2}]}})", 4, false},
      {R"({"a": {"b": [1, {"c": {}}]}})", 4, true},
      {R"(["[[[[[", "{{{{"])", 1, false},
      {R"(["\"[[[[", "\\", "]]"])", 1, false},
      {R"(["\\"[[[[)", 2, true},  // the escape ends at the backslash: the brackets are outside
  };
  for (const auto& c : cases) EXPECT_EQ(JsonNestsDeeperThan(c.text, c.maxDepth), c.tooDeep) << c.text;
}

}  // namespace
}  // namespace engine
