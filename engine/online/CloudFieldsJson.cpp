/*
 * Turns a document's JSON text into typed fields and back. Parsing stops at the first value it
 * cannot hold and returns the error alone, so a caller never gets part of a document.
 */
#include "engine/online/CloudFieldsJson.h"

#include <cstdint>
#include <limits>

#include "engine/serialization/Json.h"

namespace engine {

Result<CloudFields> ParseCloudFields(const std::string& text) {
  auto parsed = ParseJson(text, "the document");
  if (!parsed) return Error{parsed.error()};
  const Json& json = *parsed;
  if (!json.is_object()) return Error{"a document must be a JSON object"};
  CloudFields fields;
  for (const auto& [name, value] : json.items()) {
    if (value.is_boolean()) {
      fields.emplace(name, value.get<bool>());
    } else if (value.is_number_unsigned()) {
      // Unsigned values are handled before is_number_integer, which is also true for them. Without
      // this range check 9223372036854775808 would wrap to a negative number; 9223372036854775807
      // still fits.
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return Error{"the field \"" + name + "\" is too large a number"};
      fields.emplace(name, static_cast<std::int64_t>(value.get<std::uint64_t>()));
    } else if (value.is_number_integer()) {
      fields.emplace(name, value.get<std::int64_t>());
    } else if (value.is_number_float()) {
      fields.emplace(name, value.get<double>());
    } else if (value.is_string()) {
      fields.emplace(name, value.get<std::string>());
    } else {
      // Null, arrays and nested objects end here.
      return Error{"the field \"" + name + "\" is not a boolean, a number or a text"};
    }
  }
  return fields;
}

std::string CloudFieldsToJson(const CloudFields& fields) {
  Json json = Json::object();
  for (const auto& [name, value] : fields) {
    // The visitor receives the type the field holds, so a bool is written as a bool and not as a
    // number.
    std::visit([&json, &name](const auto& v) { json[name] = v; }, value);
  }
  // DumpJson replaces invalid UTF-8 and writes non-finite numbers as 0: a write must not fail
  // half-way.
  return DumpJson(json, 2) + "\n";
}

}  // namespace engine
