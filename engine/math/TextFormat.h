#pragma once
// Numbers to text and back, the same on every machine: no locale is consulted, floats print in
// the shortest form that reads back to the same value, and rounding goes half to even.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine::math {

// Shortest text that parses back to exactly `value` ("0.1", "1e+20", "nan", "inf").
std::string FormatFloat(float value);
// The double nearest to FormatFloat(value). Writers that hold numbers as doubles (JSON trees)
// store a float as this, so that it prints as "0.1" rather than 0.10000000149011612, the exact
// double of 0.1f; the text still reads back to `value`. JSON has no text for NaN or
// infinities, so those give 0.
double ShortestDouble(float value);
// Fixed-point with `decimals` digits after the point (clamped to 0..20), correctly rounded.
std::string FormatFixed(float value, int decimals);
// "(x, y)", "(x, y, z)" and "(x, y, z, w)" with two decimals: "(1.00, 2.00, 3.00)".
std::string FormatVector(const Vector2& v);
std::string FormatVector(const Vector3& v);
std::string FormatVector(const Vector4& v);

// Nearest whole number, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Round(float value);
// Round(value) as an int; NaN gives 0 and values beyond the int range saturate.
int RoundToInt(float value);

// The whole text (surrounding ASCII whitespace and one leading '+' allowed) as a number, or
// nothing when it is not one or is out of range.
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

}  // namespace engine::math
