#include "engine/math/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace engine::math {
namespace {

constexpr int kMaxDecimals = 20;

std::string_view TrimForParse(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // from_chars takes no '+', but people and other tools write it; a sign after it stays an error.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <class T, class... Options>
std::optional<T> ParseWhole(std::string_view text, Options... options) {
  text = TrimForParse(text);
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, options...);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatFloat(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double ShortestDouble(float value) {
  if (!std::isfinite(value)) return 0;
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double nearest = 0;
  std::from_chars(buffer, written.ptr, nearest);
  return nearest;
}

std::string FormatFixed(float value, int decimals) {
  // 39 integer digits at most for a float, plus sign, point and decimals.
  char buffer[64 + kMaxDecimals];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::clamp(decimals, 0, kMaxDecimals));
  return std::string(buffer, result.ptr);
}

std::string FormatVector(const Vector2& v) {
  return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ")";
}

std::string FormatVector(const Vector3& v) {
  return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ", " + FormatFixed(v.z, 2) + ")";
}

std::string FormatVector(const Vector4& v) {
  return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ", " + FormatFixed(v.z, 2) +
         ", " + FormatFixed(v.w, 2) + ")";
}

float Round(float value) {
  const float rounded = std::round(value);  // halves away from zero
  // Exactly half way: take the even neighbour instead. (Independent of the FPU rounding mode.)
  if (std::fabs(value - std::trunc(value)) == 0.5f) return 2.0f * std::round(value * 0.5f);
  return rounded;
}

int RoundToInt(float value) {
  const float rounded = Round(value);
  if (std::isnan(rounded)) return 0;
  // INT_MAX is not a float; 2^31 is the first float past it.
  if (rounded >= 2147483648.0f) return INT_MAX;
  if (rounded < -2147483648.0f) return INT_MIN;
  return static_cast<int>(rounded);
}

std::optional<float> ParseFloat(std::string_view text) {
  return ParseWhole<float>(text, std::chars_format::general);
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text, 10); }

}  // namespace engine::math
