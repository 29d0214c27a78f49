/*
 * Lists the saves of _locationEntity as buttons, keeps one selected and sets the preview panel to
 * match. Show starts ShowAsync, which builds the buttons one await at a time, calls
 * UpdateSelection and shows the panel last. The location is read when building starts, so it has
 * to be set before; without one the list stays empty and the no-data panel appears. Hide destroys
 * the buttons, and the next Show reads the saves again.
 */
#include "game/saves/ui/UIFileManagerSavesPanel.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/ui/UIFileManagerSaveButton.h"

namespace bonebox {

void UIFileManagerSavesPanel::Construct(IFileManagementService* fileManagementService, UIFactory* uiFactory) {
  _fileManagementService = fileManagementService;
  _uiFactory = uiFactory;
}

void UIFileManagerSavesPanel::Show() { ShowAsync(); }

engine::Task<void> UIFileManagerSavesPanel::ShowAsync() {
  co_await engine::OwnedBy(this);
  // _building covers the awaits below, during which the panel is not shown yet and a second call
  // would add every save twice.
  if (IsShowed() || _building) co_return;
  _building = true;
  std::vector<LocationSaveFile> saves;
  if (_locationEntity && _fileManagementService) saves = _fileManagementService->GetLocationSaveFiles(_locationEntity->ID());
  for (const LocationSaveFile& save : saves) {
    engine::Transform* root = _buttonsRoot.Get();
    if (!root || !_uiFactory) break;
    engine::log::Info("[FILE MANAGER] " + save.SaveFile().filename().string());
    try {
      UIFileManagerSaveButton* button = co_await CreateFileManagerSaveButton(*_uiFactory, save, root);
      _clicks.push_back(button->ButtonClicked.Subscribe([this, button](UIButton*) { SetSelectedButton(button); }));
      _saveFileButtons.push_back(button);
    } catch (const std::exception& e) {
      engine::log::Error(std::string("[FILE MANAGER] A save button could not be built: ") + e.what());
      // The saves after a failed one are left out, but those already built are still selected and
      // shown.
      break;
    }
  }
  _building = false;
  UpdateSelection();
  UIPanel::Show();
}

void UIFileManagerSavesPanel::UpdateSelection() {
  UIFileManagerPreviewPanel* preview = _previewPanel.Get();
  if (_saveFileButtons.empty()) {
    if (preview) preview->SetState(FileManagerPreviewState::NoData);
    items::SetShown(_noDataPanel, true);
    return;
  }
  // Set before the selection, so subscribers to the change event find the preview already in its
  // save state.
  if (preview) preview->SetState(FileManagerPreviewState::LocationSaveFile);
  SetSelectedButton(_saveFileButtons.front());
  items::SetShown(_noDataPanel, false);
}

void UIFileManagerSavesPanel::SetSelectedButton(UIFileManagerSaveButton* button) {
  if (_selectedButton) _selectedButton->Unhighlight();
  _selectedButton = button;
  button->Highlight();
  SelectedLocationSaveButtonChanged.Raise(button);
}

// The first button with that name wins; without a match the selection stays and no event is
// raised.
void UIFileManagerSavesPanel::SetSelectedButtonBySaveName(const std::string& saveName) {
  for (UIFileManagerSaveButton* button : _saveFileButtons) {
    if (button->GetLocationSaveFile()->SaveName() == saveName) {
      SetSelectedButton(button);
      return;
    }
  }
}

void UIFileManagerSavesPanel::Hide() {
  for (size_t i = 0; i < _saveFileButtons.size(); ++i) {
    // Each token sits at the same index as its button, because ShowAsync adds both together.
    _saveFileButtons[i]->ButtonClicked.Unsubscribe(_clicks[i]);
    engine::Engine::Current().Destroy(&_saveFileButtons[i]->gameObject());
  }
  _saveFileButtons.clear();
  _clicks.clear();
  _selectedButton = nullptr;
  UIPanel::Hide();
}

ENGINE_REGISTER_COMPONENT(UIFileManagerSavesPanel, "bonebox.UIFileManagerSavesPanel")

}  // namespace bonebox
