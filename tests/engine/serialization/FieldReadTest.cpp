// Reading and writing plain records: what strict and tolerant reads do with members they cannot
// read, which numbers an enum field takes, and the text floats are written as.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "TestTypes.h"
#include "engine/platform/Log.h"
#include "engine/serialization/FieldList.h"
#include "engine/serialization/Json.h"

namespace serialtest {

// The bits in use are 2, 4 and 1048576. Freeze takes unnamed combinations of them, whereas Mode,
// which has no operator|, refuses 3 even though 3 is 1 | 2.
enum class Freeze : uint32_t { None = 0, X = 1 << 1, Y = 1 << 2, XY = (1 << 1) | (1 << 2), Spin = 1 << 20 };
inline Freeze operator|(Freeze a, Freeze b) { return static_cast<Freeze>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b)); }

// High does not fit a signed byte, so reading 200 back correctly needs the unsigned underlying
// type.
enum class Level : uint8_t { Low = 1, High = 200 };

// Defaults such as 7 in ids and 1, 2, 3 in offset are distinctive, so a test can tell a member
// that kept its default from one that was cleared. Written JSON lists the members in the order
// declared below.
struct Settings {
  int count = 1;
  float scale = 1;
  Mode mode = Mode::Off;
  Freeze freeze = Freeze::None;
  Level level = Level::Low;
  std::vector<int> ids{7};
  glm::vec3 offset{1, 2, 3};
  Limits limits;
  std::optional<int> extra;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("count", &Settings::count)
        .Field("scale", &Settings::scale)
        .Field("mode", &Settings::mode)
        .Field("freeze", &Settings::freeze)
        .Field("level", &Settings::level)
        .Field("ids", &Settings::ids)
        .Field("offset", &Settings::offset)
        .Field("limits", &Settings::limits)
        .Field("extra", &Settings::extra);
  }
};

}  // namespace serialtest

namespace engine {
namespace {

using serialtest::Settings;

// Reads `text` into `out`; the error of a failed read, else "".
std::string Read(const char* text, bool strict, Settings& out, std::vector<std::string>* skipped = nullptr) {
  auto json = ParseJson(text, "Save.json");
  if (!json) return json.error();
  ReadContext ctx("Save.json", strict);
  // A tolerant read returns true even when members were skipped, so callers that care must look at
  // `skipped`. After a failed strict read `out` may be partly filled.
  const bool ok = FieldCodec<Settings>::Read(out, *json, ctx);
  if (skipped) *skipped = ctx.skipped();
  return ok ? "" : ctx.error();
}

// Six members are damaged, each in a different way. "scale", "level" and "limits.low" are good,
// and "future" is a member Settings does not declare; the tolerant read passes over it without
// listing it as skipped.
constexpr const char* kDamaged = R"({
  "count": "many", "scale": 2.5, "mode": 9, "ids": [1, "x"], "offset": [4, 5],
  "limits": {"low": -2, "high": "up"}, "extra": [], "level": 200, "future": {"kept": false}
})";

TEST(FieldReadTest, TolerantReadsSkipEachBadMemberAndReadTheRest) {
  log::LogCapture capture;
  Settings s;
  std::vector<std::string> skipped;
  EXPECT_EQ(Read(kDamaged, false, s, &skipped), "");
  EXPECT_EQ(skipped, (std::vector<std::string>{
                         "Save.json: $.count: expected a number",
                         "Save.json: $.mode: 9 is not a value of serialtest::Mode",
                         "Save.json: $.ids[1]: expected a number",
                         "Save.json: $.offset: expected an array of 3 numbers",
                         "Save.json: $.limits.high: expected a number",
                         "Save.json: $.extra: expected a number",
                     }));
  // What could not be read keeps its default, everything else is read.
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.scale, 2.5f);
  EXPECT_EQ(s.mode, serialtest::Mode::Off);
  // One bad element rejects the whole list: the 1 that was readable is not kept. Limits, being a
  // record, is read member by member, so low changes while high stays at 1.
  EXPECT_EQ(s.ids, std::vector<int>{7});
  EXPECT_EQ(s.offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(s.limits.low, -2);
  EXPECT_EQ(s.limits.high, 1);
  EXPECT_FALSE(s.extra.has_value());
  EXPECT_EQ(s.level, serialtest::Level::High);
  EXPECT_TRUE(capture.Contains("Skipped Save.json: $.limits.high: expected a number"));
}

TEST(FieldReadTest, StrictReadsStopAtTheFirstBadMember) {
  Settings s;
  EXPECT_EQ(Read(kDamaged, true, s), "Save.json: $.count: expected a number");
}

TEST(FieldReadTest, EnumFieldsTakeOnlyTheirValues) {
  // 2147483648 is one more than a 32-bit int can hold, so it fails as out of range before it is
  // compared with the values of Mode. For the flags, 1048582 is 1048576 + 4 + 2 and is taken,
  // while 10 is 8 + 2 and is refused because no value uses bit 8.
  const struct {
    const char* json;
    const char* error;  // "" when the value is taken
  } cases[] = {
      {R"({"mode": 2})", ""},
      {R"({"mode": 3})", "Save.json: $.mode: 3 is not a value of serialtest::Mode"},
      {R"({"mode": -1})", "Save.json: $.mode: -1 is not a value of serialtest::Mode"},
      {R"({"mode": 2147483648})", "Save.json: $.mode: number out of range"},
      {R"({"mode": 1.5})", "Save.json: $.mode: expected a whole number"},
      {R"({"mode": "On"})", "Save.json: $.mode: expected a number"},
      {R"({"level": 200})", ""},
      {R"({"level": 2})", "Save.json: $.level: 2 is not a value of serialtest::Level"},
      // Flags: any combination of the bits the values use.
      {R"({"freeze": 0})", ""},
      {R"({"freeze": 6})", ""},
      {R"({"freeze": 1048582})", ""},
      {R"({"freeze": 1})", "Save.json: $.freeze: 1 is not a value of serialtest::Freeze"},
      {R"({"freeze": 10})", "Save.json: $.freeze: 10 is not a value of serialtest::Freeze"},
  };
  for (const auto& c : cases) {
    // A fresh record for each case keeps an earlier read from influencing the next.
    Settings s;
    EXPECT_EQ(Read(c.json, true, s), c.error) << c.json;
  }
}

TEST(FieldReadTest, FloatsAreWrittenInTheirShortestForm) {
  Settings s;
  // Widened to double, 0.1f would print as 0.10000000149011612; the writer has to choose digits
  // for a float.
  s.scale = 0.1f;
  s.offset = {0.2f, -138.80762f, 1e30f};
  // JSON has no NaN, so the writer puts 0.0 in its place.
  s.limits.high = std::numeric_limits<float>::quiet_NaN();
  s.ids.clear();
  WriteContext ctx;
  EXPECT_EQ(DumpJson(FieldCodec<Settings>::Write(s, ctx)),
            R"({"count":1,"scale":0.1,"mode":0,"freeze":0,"level":1,"ids":[],"offset":[0.2,-138.80762,1e+30],)"
            R"("limits":{"low":0.0,"high":0.0},"extra":null})");
}

TEST(ParseJsonTest, RefusesNestingPastTheLimitBeforeParsing) {
  // For example, nested(2, "1") gives "[[1]]".
  auto nested = [](int levels, const std::string& inner) {
    return std::string(levels, '[') + inner + std::string(levels, ']');
  };
  const JsonLimits limits{.maxBytes = 4096, .maxDepth = 64};
  // Exactly 64 levels pass and 65 fail, whether or not the innermost array is empty.
  EXPECT_TRUE(ParseJson(nested(64, ""), "Deep.json", limits).ok());
  // Braces inside a string are text and add no depth, so this document is one level deep.
  EXPECT_TRUE(ParseJson("[\"" + std::string(100, '{') + "\"]", "Deep.json", limits).ok());
  for (const std::string& text : {nested(65, ""), nested(65, "1"), nested(1000, "")}) {
    auto parsed = ParseJson(text, "Deep.json", limits);
    ASSERT_FALSE(parsed.ok()) << text.size();
    EXPECT_EQ(parsed.error(), "Deep.json: nesting is deeper than 64");
  }
  EXPECT_EQ(ParseJson(std::string(4097, ' '), "Big.json", limits).error(), "Big.json: file is too large (4097 bytes)");
  // Only the file name is checked here, because the rest of a syntax error is the parser's own
  // wording.
  EXPECT_NE(ParseJson("{\"a\": }", "Bad.json", limits).error().find("Bad.json: "), std::string::npos);
}

}  // namespace
}  // namespace engine
