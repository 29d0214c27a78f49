/*
 * Holds a copy of the save to delete from opening until the button is pressed. Open fills in the
 * name, clears the notice and binds the button; the button asks the file service to delete, then
 * either closes the window or shows the notice. Close unbinds the button before the base class
 * closes.
 */
#include "game/saves/ui/UIDeleteSaveDataWindow.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/saves/IFileManagementService.h"

namespace bonebox {

void UIDeleteSaveDataWindow::Construct(IUIService* uiService, IFileManagementService* fileManagementService) {
  _uiService = uiService;
  _fileManagementService = fileManagementService;
}

engine::Task<void> UIDeleteSaveDataWindow::Open(const WindowParameters& parameters) {
  // Opening an open window again keeps its save and does not bind the button twice.
  if (!IsOpen()) {
    const LocationSaveFile* save = FindParameter<LocationSaveFile>(parameters);
    if (save) _locationSaveData = *save;
    items::SetText(_saveName, save ? save->SaveName() : std::string());
    items::SetText(_notice, "");
    _buttons.Bind(_deleteSaveButton, [this] { DeleteButtonClicked(_deleteSaveButton.Get()); });
  }
  return UIWindow::Open(parameters);
}

void UIDeleteSaveDataWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIDeleteSaveDataWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UIDeleteSaveDataWindow>(); }

bool UIDeleteSaveDataWindow::DeleteButtonClicked(UIButton*) {
  // A missing save, a missing service and a failed deletion all end with the same notice, and the
  // window stays open for another try.
  if (!_locationSaveData || !_fileManagementService ||
      !_fileManagementService->DeleteLocationSaveFile(*_locationSaveData)) {
    items::SetText(_notice, kNotDeletedNotice);
    return false;
  }
  // Logged before closing, while the window and its copy of the save are certain to exist.
  engine::log::Info("[SAVES] Deleted the save \"" + _locationSaveData->SaveName() + "\"");
  _uiService->CloseWindow<UIDeleteSaveDataWindow>();
  return true;
}

ENGINE_REGISTER_COMPONENT(UIDeleteSaveDataWindow, "bonebox.UIDeleteSaveDataWindow")

}  // namespace bonebox
