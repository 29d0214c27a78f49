/*
 * Routes a press on one of two buttons to the matching selection window through the UI service.
 * Open binds the buttons and hands its parameters on to the base, and Close releases them. Neither
 * handler closes this window, so it remains beneath the one it opens.
 */
#include "game/meta/missions/selection/UIGameModeSelectionWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/meta/missions/selection/UIMissionSelectionWindow.h"
#include "game/saves/menuwindows/UISandboxSelectionWindow.h"

namespace bonebox {

// Not a coroutine: it returns the base's task directly, or a completed one when the window is
// already open, so callers can await either.
engine::Task<void> UIGameModeSelectionWindow::Open(const WindowParameters& parameters) {
  if (IsOpen()) return engine::Task<void>::Completed();
  _buttons.UnbindAll();
  _buttons.Bind(_sandboxButton, [this] { SandboxButtonClicked(); });
  _buttons.Bind(_missionsButton, [this] { MissionsButtonClicked(); });
  return UIWindow::Open(parameters);
}

void UIGameModeSelectionWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

// Goes through the UI service instead of calling Close directly; without a service the press has
// no effect.
void UIGameModeSelectionWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIGameModeSelectionWindow>();
}

void UIGameModeSelectionWindow::SandboxButtonClicked() {
  if (_uiService) _uiService->OpenWindow<UISandboxSelectionWindow>();
}

void UIGameModeSelectionWindow::MissionsButtonClicked() {
  if (_uiService) _uiService->OpenWindow<UIMissionSelectionWindow>();
}

ENGINE_REGISTER_COMPONENT(UIGameModeSelectionWindow, "bonebox.UIGameModeSelectionWindow")
// The main menu is built below this module and reaches the window by its name.
BONEBOX_REGISTER_WINDOW_BY_NAME(UIGameModeSelectionWindow)

}  // namespace bonebox
