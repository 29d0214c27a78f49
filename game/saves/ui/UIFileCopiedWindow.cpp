/*
 * Closes the window through the UI service by its type; without a service the click does nothing.
 */
#include "game/saves/ui/UIFileCopiedWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

void UIFileCopiedWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIFileCopiedWindow>();
}

ENGINE_REGISTER_COMPONENT(UIFileCopiedWindow, "bonebox.UIFileCopiedWindow")

}  // namespace bonebox
