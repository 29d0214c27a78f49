/*
 * Closes the consent window through the UI service when its close button is clicked; without a
 * service the click does nothing.
 */
#include "game/core/ui/UIConsentWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

void UIConsentWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIConsentWindow>();
}

ENGINE_REGISTER_COMPONENT(UIConsentWindow, "bonebox.UIConsentWindow")

}  // namespace bonebox
