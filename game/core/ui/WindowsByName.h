#pragma once
// Windows by class name, for a module that opens a window of a module built on it and so cannot
// name its class: the location set-up opens the player's and the sandbox's windows, the pause menu
// the save windows, the main menu the workshop, the vote and the saves' windows. Each window's own
// module registers it with BONEBOX_REGISTER_WINDOW_BY_NAME(UIPlayerWindow) in its .cpp.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Task.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowParameters.h"

namespace bonebox {

// The registered windows by class name; filled before main by BONEBOX_REGISTER_WINDOW_BY_NAME.
std::unordered_map<std::string, WindowType>& WindowsByName();

#define BONEBOX_REGISTER_WINDOW_BY_NAME(Type)                                 \
  [[maybe_unused]] static const bool bonebox_windowByNameRegistered_##Type = \
      (::bonebox::WindowsByName().emplace(#Type, ::bonebox::WindowType::Of<Type>()), true);

// The window registered under `className`, or none.
std::optional<WindowType> WindowNamed(const std::string& className);
// The same, for callers that cannot go on without it: throws when no linked module registered it.
WindowType LocationWindowNamed(const std::string& className);

// Opens the window registered under `className`; completes at once (logged) when there is none, so
// a menu button never breaks the menu.
engine::Task<void> OpenWindowByName(IUIService& uiService, const std::string& className,
                                    WindowParameters parameters = {});
void CloseWindowByName(IUIService& uiService, const std::string& className);

}  // namespace bonebox
