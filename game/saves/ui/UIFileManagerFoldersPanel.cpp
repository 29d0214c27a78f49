/*
 * Builds buttons for the unlocked locations one await at a time, then selects the first and raises
 * SelectedLocationFolderButtonChanged for it. Show only starts ShowAsync, and the panel itself is
 * shown as the last step. Construct has to come first, since ShowAsync returns early when one of
 * its three services is null. Hide destroys the buttons and clears the lists for the next Show.
 */
#include "game/saves/ui/UIFileManagerFoldersPanel.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/core/ui/items/UIFileManagerFolderButton.h"
#include "game/saves/IFileManagementService.h"

namespace bonebox {

void UIFileManagerFoldersPanel::Construct(IStaticDataService* staticDataService, UIFactory* uiFactory,
                                          IFileManagementService* fileManagementService) {
  _staticDataService = staticDataService;
  _uiFactory = uiFactory;
  _fileManagementService = fileManagementService;
}

void UIFileManagerFoldersPanel::Show() { ShowAsync(); }

engine::Task<void> UIFileManagerFoldersPanel::ShowAsync() {
  co_await engine::OwnedBy(this);
  // UIPanel::Show runs only at the end, so _building is what stops a second call from adding the
  // same buttons during the awaits.
  if (IsShowed() || _building || !_staticDataService || !_uiFactory || !_fileManagementService) co_return;
  _building = true;
  for (LocationEntity* location : _staticDataService->GetAllLocationsData()) {
    if (location->State() != LocationState::Unlocked) continue;
    const int saves = static_cast<int>(_fileManagementService->GetLocationSaveFiles(location->ID()).size());
    engine::Transform* root = _buttonsRoot.Get();
    if (!root) break;
    try {
      UIFileManagerFolderButton* button = co_await _uiFactory->CreateFileManagerFolderButton(location, saves, root);
      _clicks.push_back(button->ButtonClicked.Subscribe([this, button](UIButton*) { SetSelectedButton(button); }));
      _locationButtons.push_back(button);
    } catch (const std::exception& e) {
      engine::log::Error(std::string("[FILE MANAGER] A folder button could not be built: ") + e.what());
      // Ends the loop but not the method: the buttons built so far are still shown.
      break;
    }
  }
  _building = false;
  items::SetShown(_noDataPanel, _locationButtons.empty());
  if (!_locationButtons.empty()) SetSelectedButton(_locationButtons.front());
  if (UIFileManagerPreviewPanel* preview = _previewPanel.Get()) preview->SetState(FileManagerPreviewState::Folder);
  UIPanel::Show();
}

void UIFileManagerFoldersPanel::SetSelectedButton(UIFileManagerFolderButton* button) {
  // Unhighlighting comes first, so choosing the selected button again leaves it highlighted.
  if (_selectedButton) _selectedButton->Unhighlight();
  _selectedButton = button;
  button->Highlight();
  SelectedLocationFolderButtonChanged.Raise(button);
}

void UIFileManagerFoldersPanel::Hide() {
  for (size_t i = 0; i < _locationButtons.size(); ++i) {
    _locationButtons[i]->ButtonClicked.Unsubscribe(_clicks[i]);
    engine::Engine::Current().Destroy(&_locationButtons[i]->gameObject());
  }
  _locationButtons.clear();
  _clicks.clear();
  // Its button was destroyed above; a kept pointer would be used by the next SetSelectedButton.
  _selectedButton = nullptr;
  UIPanel::Hide();
}

ENGINE_REGISTER_COMPONENT(UIFileManagerFoldersPanel, "bonebox.UIFileManagerFoldersPanel")

}  // namespace bonebox
