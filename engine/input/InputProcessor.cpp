/*
 * Builds value processors from text and runs them on control values. ParseList turns each named
 * entry into a small record of a kind and two floats, and Apply switches on the kind to read those
 * floats. ApplyProcessors chains the records, feeding each result into the next.
 */
#include "engine/input/InputProcessor.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/InputPath.h"
#include "engine/platform/Log.h"

namespace engine {

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view text) {
  std::vector<InputProcessor> out;
  for (const NamedParameters& entry : ParseNamedList(text, "processor")) {
    InputProcessor p;
    const std::string name = ToLower(entry.name);
    // Missing parameters take the defaults given here: "StickDeadzone(min=0.2)" stores a = 0.2 and
    // b = 0.925.
    if (name == "stickdeadzone") p = {Kind::StickDeadzone, entry.Get("min", 0.125f), entry.Get("max", 0.925f)};
    else if (name == "axisdeadzone") p = {Kind::AxisDeadzone, entry.Get("min", 0.125f), entry.Get("max", 0.925f)};
    else if (name == "scale") p = {Kind::Scale, entry.Get("factor", 1), 0};
    else if (name == "scalevector2") p = {Kind::ScaleVector2, entry.Get("x", 1), entry.Get("y", 1)};
    else if (name == "invert") p = {Kind::Invert, 0, 0};
    else if (name == "invertvector2") p = {Kind::InvertVector2, entry.Get("invertX", 1), entry.Get("invertY", 1)};
    else if (name == "normalizevector2") p = {Kind::NormalizeVector2, 0, 0};
    else if (name == "clamp") p = {Kind::Clamp, entry.Get("min", 0), entry.Get("max", 0)};
    else {
      log::Warningf("Ignoring unknown input processor \"{}\"", entry.name);
      continue;
    }
    out.push_back(p);
  }
  return out;
}

namespace {

// Rescales |v| from [min, max] onto [0, 1], zero below min.
float Deadzone(float magnitude, float min, float max) {
  if (magnitude < min) return 0;
  // An empty range would divide by zero below; it acts as a plain on/off threshold instead.
  if (max <= min) return 1;
  // With min 0.125 and max 0.925, a magnitude of 0.525 gives 0.4 / 0.8 = 0.5.
  return std::clamp((magnitude - min) / (max - min), 0.0f, 1.0f);
}

}  // namespace

Vector2 InputProcessor::Apply(const Vector2& v) const {
  switch (kind) {
    case Kind::StickDeadzone: {
      const float length = glm::length(v);
      // A centred stick has no direction, and dividing by its length would give NaN.
      if (length <= 0) return Vector2(0);
      return v / length * Deadzone(length, a, b);  // keeps the direction
    }
    case Kind::AxisDeadzone:
      // The dead zone works on |x| and copysign puts the sign back, so -0.525 becomes -0.5 with
      // the default range. y passes through.
      return Vector2(std::copysign(Deadzone(std::fabs(v.x), a, b), v.x), v.y);
    case Kind::Scale: return v * a;
    case Kind::ScaleVector2: return Vector2(v.x * a, v.y * b);
    case Kind::Invert: return -v;
    case Kind::InvertVector2: return Vector2(a != 0 ? -v.x : v.x, b != 0 ? -v.y : v.y);
    case Kind::NormalizeVector2: {
      const float length = glm::length(v);
      return length > 1e-5f ? v / length : Vector2(0);
    }
    // std::clamp requires low <= high, so a maximum below the minimum is raised to it and x
    // becomes `a`.
    case Kind::Clamp: return Vector2(std::clamp(v.x, a, std::max(a, b)), v.y);
  }
  return v;
}

Vector2 ApplyProcessors(const std::vector<InputProcessor>& processors, Vector2 value) {
  // Order matters: 0.8 through Scale(factor=2) then Clamp(min=0,max=1) gives 1, but the other way
  // round it gives 1.6.
  for (const InputProcessor& p : processors) value = p.Apply(value);
  return value;
}

}  // namespace engine
