#include "game/sandbox2d/Sandbox2D.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/installers/PlayerInstaller.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"

namespace bonebox {

void Sandbox2D::Start() {
  // The HUD belongs to a module built on this one: it is opened by its class name.
  try {
    _uiService->OpenWindowOfType(LocationWindowNamed("UISandboxHUDWindow"), {});
  } catch (const std::exception& e) {
    engine::log::Error(std::string("[SANDBOX 2D] The sandbox HUD could not be opened: ") + e.what());
  }
  _uiService->CloseWindow<UILoadingWindow>();
}

ENGINE_REGISTER_COMPONENT(Sandbox2D, "bonebox.Sandbox2D")

}  // namespace bonebox
