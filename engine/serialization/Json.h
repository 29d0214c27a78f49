#pragma once
// Our JSON type: insertion-ordered, so files are written in declared member order.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct JsonLimits {
  size_t maxBytes = 16 * 1024 * 1024;
  int maxDepth = 64;
};

// Parses outside text; never throws. Errors name `source` and say what was wrong. The limits
// are checked before parsing, in time linear in the text.
Result<Json> ParseJson(std::string_view text, std::string_view source, const JsonLimits& limits = {});
// UTF-8 text, compact unless `indent` is given. Non-finite numbers are written as 0, never as
// null; floats stored as math::ShortestDouble print in their shortest form ("0.1").
std::string DumpJson(const Json& json, int indent = -1);

}  // namespace engine
