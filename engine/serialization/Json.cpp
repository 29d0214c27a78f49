#include "engine/serialization/Json.h"

#include <cmath>

namespace engine {

Result<Json> ParseJson(std::string_view text, std::string_view source, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return Error{std::string(source) + ": file is too large (" + std::to_string(text.size()) + " bytes)"};
  bool tooDeep = false;
  auto guard = [&](int depth, Json::parse_event_t, Json&) {
    if (depth > limits.maxDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    Json json = Json::parse(text.begin(), text.end(), guard, true, false);
    if (tooDeep) return Error{std::string(source) + ": nesting is deeper than " + std::to_string(limits.maxDepth)};
    return json;
  } catch (const Json::exception& e) {
    if (tooDeep) return Error{std::string(source) + ": nesting is deeper than " + std::to_string(limits.maxDepth)};
    return Error{std::string(source) + ": " + e.what()};
  }
}

namespace {
void ScrubNonFinite(Json& j) {
  if (j.is_number_float()) {
    if (!std::isfinite(j.get<double>())) j = 0;
  } else if (j.is_structured()) {
    for (auto& child : j) ScrubNonFinite(child);
  }
}
}  // namespace

std::string DumpJson(const Json& json, int indent) {
  Json copy = json;
  ScrubNonFinite(copy);
  return copy.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
