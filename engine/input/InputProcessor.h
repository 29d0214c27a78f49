#pragma once
// Value processors of bindings and actions: "StickDeadzone(min=0.05)", "AxisDeadzone",
// "Scale(factor=2)", "ScaleVector2(x=,y=)", "Invert", "InvertVector2(invertX=,invertY=)",
// "NormalizeVector2", "Clamp(min=,max=)".
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class InputProcessor {
 public:
  enum class Kind { StickDeadzone, AxisDeadzone, Scale, ScaleVector2, Invert, InvertVector2, NormalizeVector2, Clamp };

  // Parses a processor list; unknown or malformed entries are logged and left out.
  static std::vector<InputProcessor> ParseList(std::string_view text);

  Vector2 Apply(const Vector2& value) const;

  Kind kind = Kind::Scale;
  float a = 0;  // the first parameter of the kind (min, factor, x, invertX)
  float b = 0;  // the second (max, y, invertY)
};

Vector2 ApplyProcessors(const std::vector<InputProcessor>& processors, Vector2 value);

}  // namespace engine
