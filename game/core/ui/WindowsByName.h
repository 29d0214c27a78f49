#pragma once
// Windows by class name, for a module that opens a window of a module built on it and so cannot
// name its class: the location set-up opens the player's and the sandbox's windows, the pause menu
// opens the save windows. Each such window registers its type with
// BONEBOX_REGISTER_LOCATION_WINDOW(UIPlayerWindow) in its .cpp.
#include <string>
#include <unordered_map>

#include "game/core/ui/IUIService.h"

namespace bonebox {

// The registered windows by class name; filled before main by BONEBOX_REGISTER_LOCATION_WINDOW.
std::unordered_map<std::string, WindowType>& LocationWindows();

#define BONEBOX_REGISTER_LOCATION_WINDOW(Type)                                 \
  [[maybe_unused]] static const bool bonebox_locationWindowRegistered_##Type = \
      (::bonebox::LocationWindows().emplace(#Type, ::bonebox::WindowType::Of<Type>()), true);

// The window type registered under the class name; throws when no linked module registered it.
WindowType LocationWindowNamed(const std::string& className);

}  // namespace bonebox
