#pragma once
// The named gamepad axes of legacy polling, for the helicopter's flight keys. They follow the
// usual mode-2 flight layout on the physical gamepad:
//
//   "Heli Throttle"  left stick up/down, plus right trigger, minus left trigger (climb > 0)
//   "Heli Yaw"       left stick left/right, plus right shoulder, minus left shoulder (right > 0)
//   "Heli Pitch"     right stick up/down (nose down, forward > 0)
//   "Heli Roll"      right stick left/right (right > 0)
//
// Each source passes a dead zone of kDeadZone (rescaled, so the axis still starts at 0 and
// reaches 1), the sources add up, and the axis is clamped to [-1, 1]. They are not smoothed:
// GetAxis and GetAxisRaw read the same.
#include <array>
#include <string_view>

namespace engine {

class InputSystem;

class LegacyPadAxes {
 public:
  static constexpr float kDeadZone = 0.1f;
  static constexpr int kMaxSources = 3;

  struct Source {
    const char* control = nullptr;  // below the gamepad, as in paths
    float scale = 0;
  };
  struct Axis {
    const char* name;
    std::array<Source, kMaxSources> sources;
  };

  static const std::array<Axis, 4>& Table();

  // Looks up the table's controls on the `gamepad` device of `system`, once.
  void Resolve(const InputSystem& system, int gamepad);
  // True when `name` (case-insensitive) is an axis of the table; `value` is then its reading.
  bool Read(const InputSystem& system, std::string_view name, float& value) const;

 private:
  std::array<std::array<int, kMaxSources>, 4> _controls{};
};

}  // namespace engine
