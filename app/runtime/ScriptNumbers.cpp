/*
 * Turns JSON values from a script step into range-checked numbers, or into an error that names the
 * member. The vector reader passes each axis through the floating-point check, and the optional
 * whole-number reader runs the whole-number check only on a member that is present, so its
 * fallback is returned unchecked.
 */
#include "app/runtime/ScriptNumbers.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

namespace bonebox::app {

namespace {

// The value as the script wrote it, cut short: a refused value can be a long string.
std::string Shown(const engine::Json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

}  // namespace

engine::Result<int> WholeNumber(const engine::Json& value, std::string_view name, int min, int max) {
  auto refused = [&] {
    return engine::Error{fmt::format("\"{}\" must be a whole number from {} to {}, not {}", name, min, max, Shown(value))};
  };
  // Unsigned values go first because the JSON library also reports them as integers, and reading
  // one beyond the signed 64-bit range as signed would change its value. The test against max
  // comes before the signed cast for the same reason.
  if (value.is_number_unsigned()) {
    const std::uint64_t number = value.get<std::uint64_t>();
    if (max < 0 || number > static_cast<std::uint64_t>(max) || static_cast<std::int64_t>(number) < min) return refused();
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    if (number < min || number > max) return refused();
    return static_cast<int>(number);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // Range and fraction are settled before the cast: with limits 0 and 10, 3.0 becomes 3, while
    // 3.5 differs from its truncation 3 and is refused.
    if (!std::isfinite(number) || number != std::trunc(number) || number < min || number > max) return refused();
    return static_cast<int>(number);
  }
  return refused();
}

engine::Result<int> WholeNumberOr(const engine::Json& step, const char* name, int fallback, int min, int max) {
  auto member = step.find(name);
  if (member == step.end()) return fallback;
  return WholeNumber(*member, name, min, max);
}

engine::Result<double> Number(const engine::Json& value, std::string_view name, double min, double max) {
  // The type test must stay first, since get<double>() throws on a string or an array.
  const bool fits = value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= min &&
                    value.get<double>() <= max;
  if (!fits) return engine::Error{fmt::format("\"{}\" must be a number from {} to {}, not {}", name, min, max, Shown(value))};
  return value.get<double>();
}

engine::Result<engine::Vector3> ScriptVector(const engine::Json& step, const char* name, double limit) {
  if (!step.contains(name) || !step[name].is_array() || step[name].size() != 3)
    return engine::Error{std::string("\"") + name + "\" must be three numbers"};
  engine::Vector3 value(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    auto coordinate = Number(step[name][axis], name, -limit, limit);
    if (!coordinate) return engine::Error{coordinate.error()};
    value[axis] = static_cast<float>(*coordinate);
  }
  return value;
}

}  // namespace bonebox::app
