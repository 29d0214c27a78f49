#pragma once
// An event's parameters in the order they were added. Whole numbers go as 32-bit integers,
// "internet" as a boolean, everything else as text.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bonebox {

using AnalyticsValue = std::variant<int32_t, bool, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// A parameter of back end D: text or a double-precision number, under D's own keys.
using TypedParameterValue = std::variant<std::string, double>;
using TypedParameters = std::vector<std::pair<std::string, TypedParameterValue>>;

}  // namespace bonebox
