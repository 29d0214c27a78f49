/*
 * Checks how a cloud document hands out its fields by type, and how fields travel to JSON text and
 * back. The lookup tests run from a table: each row stores one value, or none, under "f" and lists
 * what the three typed getters must answer. The JSON tests pair a round trip with texts the parser
 * has to refuse.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/online/CloudDocument.h"
#include "engine/online/CloudFieldsJson.h"

namespace engine {
namespace {

// What each typed lookup makes of one stored value: peer data can hold any kind and any size.
struct LookupCase {
  // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Empty means the field is not put into the document at all.
  std::optional<CloudFieldValue> stored;
  // In this and the next two members, empty means that the getter must answer nothing.
  std::optional<bool> asBool;
  std::optional<std::int32_t> asInt32;
  std::optional<double> asDouble;
};

// GoogleTest finds this by overload and prints the row's name where it would otherwise dump raw
// bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class TypedLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TypedLookup, AnswersOnlyForTheRightKindAndRange) {
  const LookupCase& c = GetParam();
  CloudFields fields;
  if (c.stored) fields.emplace("f", *c.stored);
  const DocumentSnapshot document("doc", fields);
  EXPECT_EQ(document.HasField("f"), c.stored.has_value());
  EXPECT_EQ(document.GetBool("f"), c.asBool);
  EXPECT_EQ(document.GetInt32("f"), c.asInt32);
  EXPECT_EQ(document.GetDouble("f"), c.asDouble);
}

// Integers widen to double, so 12 also reads as 12.0, but 2.5 is not cut down to an int32.
// 2147483647 is the last value GetInt32 answers; one more is readable only as a double.
INSTANTIATE_TEST_SUITE_P(
    Values, TypedLookup,
    ::testing::Values(LookupCase{"missing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      LookupCase{"true", CloudFieldValue{true}, true, std::nullopt, std::nullopt},
                      LookupCase{"textTrue", CloudFieldValue{std::string("true")}, std::nullopt, std::nullopt, std::nullopt},
                      LookupCase{"count", CloudFieldValue{std::int64_t{12}}, std::nullopt, 12, 12.0},
                      LookupCase{"int32Max", CloudFieldValue{std::int64_t{2147483647}}, std::nullopt, 2147483647, 2147483647.0},
                      LookupCase{"overInt32", CloudFieldValue{std::int64_t{2147483648}}, std::nullopt, std::nullopt, 2147483648.0},
                      LookupCase{"underInt32", CloudFieldValue{std::int64_t{-2147483649}}, std::nullopt, std::nullopt, -2147483649.0},
                      LookupCase{"fraction", CloudFieldValue{2.5}, std::nullopt, std::nullopt, 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentSnapshot, AMissingDocumentHasItsIdAndNoFields) {
  const DocumentSnapshot missing = DocumentSnapshot::Missing("Camaro");
  EXPECT_EQ(missing.Id(), "Camaro");
  EXPECT_FALSE(missing.Exists());
  EXPECT_FALSE(missing.GetInt32("Count"));
}

TEST(CloudFieldsJson, KeepsEveryKindThroughText) {
  // 0.25 is exact in binary, so plain equality is a fair test for the double.
  const CloudFields fields{{"b", true}, {"i", std::int64_t{-7}}, {"d", 0.25}, {"s", std::string("x")}};
  auto parsed = ParseCloudFields(CloudFieldsToJson(fields));
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(*parsed, fields);
}

TEST(CloudFieldsJson, RefusesWhatIsNotAFlatDocument) {
  for (const char* text : {"[1]", "not json", R"({"a": null})", R"({"a": [1]})", R"({"a": {"b": 1}})",
                           R"({"a": 18446744073709551615})"}) {
    EXPECT_FALSE(ParseCloudFields(text)) << text;
  }
  // Refused by the nesting check before the parser builds anything.
  auto deep = ParseCloudFields(R"({"a": )" + std::string(100, '[') + std::string(100, ']') + "}");
  ASSERT_FALSE(deep);
  // An array value is refused at any depth, as "[1]" above shows, so only the message proves that
  // the nesting check was the one that refused.
  EXPECT_NE(deep.error().find("nesting is deeper than"), std::string::npos) << deep.error();
}

}  // namespace
}  // namespace engine
