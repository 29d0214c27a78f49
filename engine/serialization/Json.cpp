/*
 * Puts size and nesting checks in front of the JSON parser, turns its exceptions into error
 * results, and leaves writing to WriteJsonText.
 */
#include "engine/serialization/Json.h"

#include "engine/platform/JsonNesting.h"
#include "engine/platform/JsonWriter.h"

namespace engine {

Result<Json> ParseJson(std::string_view text, std::string_view source, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return Error{std::string(source) + ": file is too large (" + std::to_string(text.size()) + " bytes)"};
  if (JsonNestsDeeperThan(text, limits.maxDepth))
    return Error{std::string(source) + ": nesting is deeper than " + std::to_string(limits.maxDepth)};
  try {
    // These arguments set no callback, let the parser throw into the catch below, and make
    // comments in the text a parse error.
    return Json::parse(text.begin(), text.end(), nullptr, true, false);
  } catch (const Json::exception& e) {
    return Error{std::string(source) + ": " + e.what()};
  }
}

std::string DumpJson(const Json& json, int indent) { return WriteJsonText(json, indent); }

}  // namespace engine
