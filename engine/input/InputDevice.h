#pragma once
// The layouts of the devices the game knows, as lists of controls. A virtual device (fed by an
// on-screen control) has the layout of the device it stands in for, so bindings to
// "<Gamepad>/leftStick" see a virtual gamepad as they see a real one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControl.h"

namespace engine {

struct InputDevice {
  std::string layout;  // "Keyboard", "Mouse", "Gamepad", "Touchscreen"
  bool isVirtual = false;
};

struct InputControlTemplate {
  std::string name;  // as written in paths: "leftStick/up"
  InputControlKind kind;
  bool isDelta = false;
};

// The controls of `layout` (case-insensitive), or an empty list for a layout we do not know.
const std::vector<InputControlTemplate>& ControlsOfLayout(std::string_view layout);
// The canonical spelling of a known layout ("gamepad" -> "Gamepad"), or empty.
std::string_view CanonicalLayout(std::string_view layout);

// The number of touches a touchscreen tracks at once.
inline constexpr int kMaxTouches = 10;

}  // namespace engine
