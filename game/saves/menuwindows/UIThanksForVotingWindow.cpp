/*
 * Closes itself through the UI service when the close button is pressed, and ignores the press if
 * it has no service.
 */
#include "game/saves/menuwindows/UIThanksForVotingWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

void UIThanksForVotingWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIThanksForVotingWindow>();
}

ENGINE_REGISTER_COMPONENT(UIThanksForVotingWindow, "bonebox.UIThanksForVotingWindow")

}  // namespace bonebox
