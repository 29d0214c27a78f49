/*
 * Judges document fields and gives plain JSON values their type tags. TypedFromPlain tags each
 * value by its JSON type and passes the result through CheckFields, so converted fields meet the
 * same limits as fields that arrive typed. CheckVote is narrower and reads both the stored and the
 * new document through CountOf. Both checks return the reason for a refusal, so an empty optional
 * means accepted.
 */
#include "tools/workshop-server/FieldRules.h"

#include <cstdint>
#include <limits>

namespace workshop {

namespace {

using json = nlohmann::json;

// Narrower than IsPlainName: no spaces, dots, hyphens or brackets. The explicit ranges keep the
// answer independent of the locale.
bool IsFieldName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::optional<std::int64_t> CountOf(const json& fields) {
  // The presence check must come before the lookup, as operator[] on a const object requires the
  // key to exist.
  if (!fields.is_object() || fields.size() != 1 || !fields.contains(kCountField)) return std::nullopt;
  const json& tagged = fields[kCountField];
  if (!tagged.is_object() || tagged.size() != 1 || !tagged.contains("integer")) return std::nullopt;
  const json& value = tagged["integer"];
  if (!value.is_number_integer()) return std::nullopt;
  return value.get<std::int64_t>();
}

}  // namespace

std::optional<std::string> CheckFields(const json& fields) {
  if (!fields.is_object()) return "\"fields\" is not an object";
  if (fields.size() > kMaxFields) return "more than " + std::to_string(kMaxFields) + " fields";
  for (const auto& [name, tagged] : fields.items()) {
    if (!IsFieldName(name)) return "the field name \"" + name.substr(0, 100) + "\" is not plain";
    if (!tagged.is_object() || tagged.size() != 1) return "the field \"" + name + "\" is not one typed value";
    // The size check above guarantees one entry, so begin() can be read.
    const std::string& type = tagged.begin().key();
    const json& value = tagged.begin().value();
    // The JSON library keeps large positive integers as unsigned, so those above INT64_MAX are
    // turned away here; a negative one is signed and skips that comparison. A double tag also
    // takes a whole number such as 3.
    const bool typed = (type == "boolean" && value.is_boolean()) ||
                       (type == "integer" && value.is_number_integer() &&
                        !(value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) ||
                       (type == "double" && value.is_number()) ||
                       (type == "string" && value.is_string() && value.get_ref<const std::string&>().size() <= kMaxTextBytes);
    if (!typed) return "the field \"" + name + "\" is not a boolean, integer, double or string of the allowed size";
  }
  return std::nullopt;
}

std::optional<json> TypedFromPlain(const json& plain, std::string& why) {
  if (!plain.is_object()) {
    why = "a document is not an object";
    return std::nullopt;
  }
  json typed = json::object();
  for (const auto& [name, value] : plain.items()) {
    // Integers are asked for before numbers because is_number() holds for both: 3 becomes an
    // integer and 1.5 a double. Null, arrays and nested objects fall through to the refusal.
    if (value.is_boolean()) typed[name] = {{"boolean", value}};
    else if (value.is_number_integer()) typed[name] = {{"integer", value}};
    else if (value.is_number()) typed[name] = {{"double", value}};
    else if (value.is_string()) typed[name] = {{"string", value}};
    else {
      why = "the field \"" + name + "\" is not a boolean, number or text";
      return std::nullopt;
    }
  }
  if (std::optional<std::string> wrong = CheckFields(typed)) {
    why = *wrong;
    return std::nullopt;
  }
  return typed;
}

bool IsCounterCollection(const std::string& collection) { return collection == "Counters"; }

std::optional<std::string> CheckVote(const json& current, const json& next) {
  // A counter nobody has voted on yet may hold no count.
  const std::optional<std::int64_t> stored = current.is_object() && current.empty() ? 0 : CountOf(current);
  // The upper bound also keeps the + 1 below from overflowing: 2147483646 can still take a vote,
  // 2147483647 cannot.
  if (!stored || *stored < 0 || *stored >= std::numeric_limits<std::int32_t>::max())
    return "the stored counter cannot take a vote";
  const std::optional<std::int64_t> written = CountOf(next);
  if (!written || *written != *stored + 1) return "a vote writes only \"Count\", one more than the stored count";
  return std::nullopt;
}

}  // namespace workshop
