#include "game/core/ui/WindowsByName.h"

#include <stdexcept>

namespace bonebox {

std::unordered_map<std::string, WindowType>& LocationWindows() {
  static std::unordered_map<std::string, WindowType> windows;
  return windows;
}

WindowType LocationWindowNamed(const std::string& className) {
  const auto found = LocationWindows().find(className);
  if (found == LocationWindows().end())
    throw std::runtime_error("no window class \"" + className + "\" is linked into the game");
  return found->second;
}

}  // namespace bonebox
