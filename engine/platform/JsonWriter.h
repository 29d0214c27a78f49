#pragma once
// JSON text of a tree, as nlohmann's dump lays it out, with two differences a data file needs:
// a float is written in the shortest form that reads back to the same double (store a float as
// math::ShortestDouble to get the float's own shortest text), and NaN and infinities, which
// JSON cannot hold, are written as 0. Invalid UTF-8 in strings is replaced, so a write never
// fails on a bad name.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Compact when `indent` is negative, else one member a line indented by `indent` spaces.
std::string WriteJsonText(const nlohmann::ordered_json& json, int indent = -1);

}  // namespace engine
