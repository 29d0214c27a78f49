#pragma once
// Numbers read from a session script, range-checked before they are used: a script is a file
// from outside, and converting an out-of-range double to an int is undefined behaviour, not an
// error. Every refusal names the member and the range it must be in.
#include <string_view>

#include "engine/core/Result.h"
#include "engine/math/Types.h"
#include "engine/serialization/Json.h"

namespace bonebox::app {

// A whole number in [min, max] (3 and 3.0 alike; 3.5, 1e300, "3" and true are refused).
engine::Result<int> WholeNumber(const engine::Json& value, std::string_view name, int min, int max);
// The step's member `name` read as a whole number, or `fallback` when the step has none.
engine::Result<int> WholeNumberOr(const engine::Json& step, const char* name, int fallback, int min, int max);
// A finite number in [min, max].
engine::Result<double> Number(const engine::Json& value, std::string_view name, double min, double max);
// The step's member `name` read as three finite numbers, each in [-limit, limit].
engine::Result<engine::Vector3> ScriptVector(const engine::Json& step, const char* name, double limit);

}  // namespace bonebox::app
