/*
 * Resolves the window's type by name on each call and hands it to the UI service.
 */
#include "game/sandbox/ui/PlayerWindowSwitch.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/installers/PlayerInstaller.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {
namespace {

constexpr const char* kPlayerWindow = "UIPlayerWindow";

// Turns a failed lookup, which throws, into a logged error and an empty result, so the callers
// skip their request instead of passing the exception on.
std::optional<WindowType> PlayerWindow() {
  try {
    return LocationWindowNamed(kPlayerWindow);
  } catch (const std::exception& e) {
    engine::log::Error(std::string("[SANDBOX] The player's window cannot be switched: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace

void OpenPlayerWindow(IUIService& uiService) {
  if (std::optional<WindowType> type = PlayerWindow()) uiService.OpenWindowOfType(*type, {});
}

void ClosePlayerWindow(IUIService& uiService) {
  // Closing needs only the type member, while opening passes the whole looked-up value.
  if (std::optional<WindowType> type = PlayerWindow()) uiService.CloseWindowOfType(type->type);
}

}  // namespace bonebox
