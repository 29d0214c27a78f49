/*
 * Asks the UI service to close this window by its type; without a service the click does nothing.
 */
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

void UIFailedToLoadAdsWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIFailedToLoadAdsWindow>();
}

ENGINE_REGISTER_COMPONENT(UIFailedToLoadAdsWindow, "bonebox.UIFailedToLoadAdsWindow")

}  // namespace bonebox
