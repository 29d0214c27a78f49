#pragma once
// Windows opened by class name, for a window that must open one from a module it cannot see (the
// main menu opens the workshop, the vote and the saves' windows, which are built above it). Each
// window's own module registers it with BONEBOX_REGISTER_WINDOW_BY_NAME in its .cpp; a name that
// no linked module registered is logged and opens nothing, so a menu button never breaks the menu.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Task.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowParameters.h"

namespace bonebox {

std::unordered_map<std::string, WindowType>& WindowsByName();

#define BONEBOX_REGISTER_WINDOW_BY_NAME(Type)                                 \
  [[maybe_unused]] static const bool bonebox_windowByNameRegistered_##Type = \
      (::bonebox::WindowsByName().emplace(#Type, ::bonebox::WindowType::Of<Type>()), true);

// The window registered under `className`, or none.
std::optional<WindowType> WindowNamed(const std::string& className);

// Opens the window registered under `className`; completes at once (logged) when there is none.
engine::Task<void> OpenWindowByName(IUIService& uiService, const std::string& className,
                                    WindowParameters parameters = {});
void CloseWindowByName(IUIService& uiService, const std::string& className);

}  // namespace bonebox
