/*
 * Records how the player left a yes-or-no window. Open shows the save's name, resets the answer
 * and binds the replace button. Both ways out go through the UI service's CloseWindow, but only
 * the replace button sets the answer first.
 */
#include "game/saves/ui/UIReplaceSaveDataWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/saves/IFileManagementService.h"

namespace bonebox {

void UIReplaceSaveDataWindow::Construct(IUIService* uiService, IFileManagementService*) { _uiService = uiService; }

engine::Task<void> UIReplaceSaveDataWindow::Open(const WindowParameters& parameters) {
  // A repeated Open while the window is showing skips the setup, so it neither resets the answer
  // nor binds the button twice.
  if (!IsOpen()) {
    const LocationSaveFile* save = FindParameter<LocationSaveFile>(parameters);
    if (save) _locationSaveData = *save;
    items::SetText(_saveName, save ? save->SaveName() : std::string());
    _confirmed = false;
    _buttons.Bind(_replaceSaveButton, [this] { DeleteButtonClicked(_replaceSaveButton.Get()); });
  }
  return UIWindow::Open(parameters);
}

void UIReplaceSaveDataWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIReplaceSaveDataWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UIReplaceSaveDataWindow>(); }

void UIReplaceSaveDataWindow::DeleteButtonClicked(UIButton*) {
  // Set before closing, because the opener reads the answer once the window has closed.
  _confirmed = true;
  _uiService->CloseWindow<UIReplaceSaveDataWindow>();
}

ENGINE_REGISTER_COMPONENT(UIReplaceSaveDataWindow, "bonebox.UIReplaceSaveDataWindow")

}  // namespace bonebox
