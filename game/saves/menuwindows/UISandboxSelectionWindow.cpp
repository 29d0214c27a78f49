/*
 * Opens and closes the preview and the location grid together with the window, each panel being
 * optional.
 */
#include "game/saves/menuwindows/UISandboxSelectionWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"

namespace bonebox {

engine::Task<void> UISandboxSelectionWindow::Open(const WindowParameters& parameters) {
  // Opening an open window completes at once, without refilling the grid or moving the scroll.
  if (IsOpen()) return engine::Task<void>::Completed();
  if (UIPanel* preview = _UILocationPreviewPanel.Get()) preview->Show();
  if (UIPanel* locations = _UISandboxLocationsPanel.Get()) locations->Show();
  // The content may still be where the player last scrolled it, so each opening puts it back at
  // the origin.
  if (engine::Transform* content = _locationsScrollContent.Get()) content->SetLocalPosition({0.0f, 0.0f, 0.0f});
  return UIWindow::Open(parameters);
}

void UISandboxSelectionWindow::Close() {
  if (UIPanel* preview = _UILocationPreviewPanel.Get()) preview->Hide();
  if (UIPanel* locations = _UISandboxLocationsPanel.Get()) locations->Hide();
  UIWindow::Close();
}

void UISandboxSelectionWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UISandboxSelectionWindow>();
}

ENGINE_REGISTER_COMPONENT(UISandboxSelectionWindow, "bonebox.UISandboxSelectionWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UISandboxSelectionWindow)

}  // namespace bonebox
