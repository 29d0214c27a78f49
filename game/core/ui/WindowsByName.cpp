/*
 * Maps class names to window types so callers can open or close a window without its class.
 * Lookups return a copy of the type, and each caller decides what a missing name means: an
 * exception, a logged warning or nothing at all.
 */
#include "game/core/ui/WindowsByName.h"

#include <stdexcept>
#include <utility>

#include "engine/platform/Log.h"

namespace bonebox {

// The map is built on the first call, so registrations made during static initialisation find it
// ready whatever order the source files initialise in.
std::unordered_map<std::string, WindowType>& WindowsByName() {
  static std::unordered_map<std::string, WindowType> windows;
  return windows;
}

std::optional<WindowType> WindowNamed(const std::string& className) {
  const auto found = WindowsByName().find(className);
  if (found == WindowsByName().end()) return std::nullopt;
  return found->second;
}

WindowType LocationWindowNamed(const std::string& className) {
  std::optional<WindowType> type = WindowNamed(className);
  if (!type) throw std::runtime_error("no window class \"" + className + "\" is linked into the game");
  return *type;
}

engine::Task<void> OpenWindowByName(IUIService& uiService, const std::string& className, WindowParameters parameters) {
  std::optional<WindowType> type = WindowNamed(className);
  if (!type) {
    engine::log::Warning("[UI] The window \"" + className + "\" is not part of this build: nothing opens");
    return engine::Task<void>::Completed();
  }
  return uiService.OpenWindowOfType(*type, std::move(parameters));
}

void CloseWindowByName(IUIService& uiService, const std::string& className) {
  if (std::optional<WindowType> type = WindowNamed(className)) uiService.CloseWindowOfType(type->type);
}

}  // namespace bonebox
