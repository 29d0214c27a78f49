/*
 * Turns the gamepad's sticks, triggers and shoulder buttons into named axis readings: Resolve
 * looks up the control names of one fixed table as indices, and Read sums the current values
 * behind those indices, so Resolve has to run first.
 */
#include "engine/input/LegacyPadAxes.h"

#include <algorithm>

#include "engine/input/InputPath.h"
#include "engine/input/InputProcessor.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Every source passes the same dead zone, rescaled so the axis still reaches 1.
constexpr InputProcessor kPastDeadZone{InputProcessor::Kind::AxisDeadzone, LegacyPadAxes::kDeadZone, 1};

}  // namespace

const std::array<LegacyPadAxes::Axis, 4>& LegacyPadAxes::Table() {
  static const std::array<Axis, 4> table = {{
      {"Heli Throttle", {{{"leftStick/y", 1}, {"rightTrigger", 1}, {"leftTrigger", -1}}}},
      {"Heli Yaw", {{{"leftStick/x", 1}, {"rightShoulder", 1}, {"leftShoulder", -1}}}},
      {"Heli Pitch", {{{"rightStick/y", 1}}}},
      {"Heli Roll", {{{"rightStick/x", 1}}}},
  }};
  return table;
}

// Until this runs every index is 0, which does not mean "no source" as -1 does.
void LegacyPadAxes::Resolve(const InputSystem& system, int gamepad) {
  const auto& table = Table();
  for (size_t a = 0; a < table.size(); ++a)
    for (int s = 0; s < kMaxSources; ++s) {
      const char* control = table[a].sources[s].control;
      _controls[a][s] = control ? system.FindControl(gamepad, control) : -1;
    }
}

bool LegacyPadAxes::Read(const InputSystem& system, std::string_view name, float& value) const {
  const auto& table = Table();
  for (size_t a = 0; a < table.size(); ++a) {
    if (!EqualsIgnoreCase(table[a].name, name)) continue;
    float sum = 0;
    for (int s = 0; s < kMaxSources; ++s) {
      const InputControl* c = system.control(_controls[a][s]);
      if (!c) continue;
      sum += kPastDeadZone.Apply(Vector2(c->value.x, 0)).x * table[a].sources[s].scale;
    }
    // Left stick fully up with the right trigger fully pulled sums to 2 and reads 1; with the left
    // trigger instead it sums to 0.
    value = std::clamp(sum, -1.0f, 1.0f);
    return true;
  }
  return false;
}

}  // namespace engine
