/*
 * Writes the failure reason into its label before the window opens, and closes through the UI
 * service.
 */
#include "game/saves/menuwindows/UIVotingLoadFailedWindow.h"

#include <string>

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

// Without a string among the parameters the label keeps its present text and the window opens all
// the same.
engine::Task<void> UIVotingLoadFailedWindow::Open(const WindowParameters& parameters) {
  // The reason is shown as text, never read as a format.
  if (const std::string* reason = FindParameter<std::string>(parameters))
    items::SetText(_getVotesDailedReason, items::UpperCase(*reason));
  return UIWindow::Open(parameters);
}

void UIVotingLoadFailedWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIVotingLoadFailedWindow>();
}

ENGINE_REGISTER_COMPONENT(UIVotingLoadFailedWindow, "bonebox.UIVotingLoadFailedWindow")

}  // namespace bonebox
