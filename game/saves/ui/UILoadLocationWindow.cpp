/*
 * Lists the saves of one location as buttons, keeps one of them selected and mirrors it in the
 * preview. Opening reads the saves and starts a fill that runs on over later frames, while the
 * window itself opens without waiting for it. Closing destroys the buttons, so the next opening
 * builds them anew from the files. Buttons and click tokens sit at equal indexes in two vectors,
 * which the release relies on.
 */
#include "game/saves/ui/UILoadLocationWindow.h"

#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/WindowsByName.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/ui/EnterLocation.h"
#include "game/saves/ui/UILocationSaveDataButton.h"
#include "game/saves/ui/UISavePreviewPanel.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// Whether the save is the location's automatic save; a save that cannot be read is not (its
// damage is logged once the preview shows it).
bool IsAutosave(const LocationSaveFile& save) {
  auto record = save.GetLocationSaveData();
  return record && record->IsAutosave;
}

}  // namespace

void UILoadLocationWindow::Construct(IUIService* uiService, IAnalyticsService*, IStaticDataService*,
                                     UIFactory* uiFactory, IFileManagementService* fileManagementService,
                                     LocationsService* locationsService) {
  _uiService = uiService;
  _uiFactory = uiFactory;
  _fileManagementService = fileManagementService;
  _locationsService = locationsService;
}

engine::Task<void> UILoadLocationWindow::Open(const WindowParameters& parameters) {
  if (!IsOpen()) {
    const std::string* locationID = FindParameter<std::string>(parameters);
    // Without the parameter the ID stays empty: no saves are looked up, the not-found object is
    // shown, and the new-game button refuses to start.
    _locationID = locationID ? *locationID : std::string();
    std::vector<LocationSaveFile> saves;
    if (_fileManagementService && !_locationID.empty()) saves = _fileManagementService->GetLocationSaveFiles(_locationID);
    // Not awaited, so a long list does not hold up the opening; the task is kept for callers that
    // wait on Filling.
    _filling = Init(std::move(saves));
    _buttons.Bind(_newGameButton, [this] { NewGameButtonClicked(); });
  }
  return UIWindow::Open(parameters);
}

engine::Task<void> UILoadLocationWindow::Init(std::vector<LocationSaveFile> saves) {
  co_await engine::OwnedBy(this);  // the buttons load across frames: stop if the window goes
  UISavePreviewPanel* preview = _savePreviewWindow.Get();
  if (saves.empty()) {
    items::SetShown(_savesNotFoundRoot, true);
    if (preview) preview->Hide();
    co_return;
  }
  for (const LocationSaveFile& save : saves) {
    // Looked up again for each save, since the wait below can span frames in which the root goes
    // away.
    engine::Transform* root = _buttonsRoot.Get();
    if (!root || !_uiFactory) co_return;
    try {
      UILocationSaveDataButton* button = co_await CreateLocationSaveDataButton(*_uiFactory, save, root);
      // Token and button are added in the same pass, after the creation that may throw, so the two
      // vectors stay in step.
      _clicks.push_back(button->ButtonClicked.Subscribe([this](UIButton* clicked) { DataButtonClicked(clicked); }));
      button->Unhighlight();
      _dataButtons.push_back(button);
    } catch (const std::exception& e) {
      engine::log::Error(std::string("[SAVES] A save button could not be built: ") + e.what());
      co_return;
    }
  }
  UILocationSaveDataButton* autosave = nullptr;
  for (UILocationSaveDataButton* button : _dataButtons) {
    if (IsAutosave(*button->LocationSave())) {
      autosave = button;
      break;
    }
  }
  // Moves the button on screen only. With saves A, B and C where B is automatic, the player sees
  // B, A, C while the vector keeps A, B, C and still matches the tokens.
  if (autosave) autosave->gameObject().transform().SetAsFirstSibling();
  items::SetShown(_savesNotFoundRoot, false);
  // The vector has a first element here, because an empty list of saves returned at the top.
  _selectedSaveButton = autosave ? autosave : _dataButtons.front();
  _selectedSaveButton->Highlight();
  if (preview) {
    preview->Hide();
    preview->Init(*_selectedSaveButton->LocationSave());
    preview->Show();
  }
}

void UILoadLocationWindow::DataButtonClicked(UIButton* button) {
  // The click brings the base button type, so the pointer is matched against the list to get the
  // save button; one that is not listed is ignored.
  for (UILocationSaveDataButton* item : _dataButtons)
    if (item == button) Select(item);
}

void UILoadLocationWindow::Select(UILocationSaveDataButton* button) {
  if (UISavePreviewPanel* preview = _savePreviewWindow.Get()) preview->Init(*button->LocationSave());
  // The old mark goes before the new one is set, so pressing the selected button again leaves it
  // highlighted.
  if (_selectedSaveButton) _selectedSaveButton->Unhighlight();
  _selectedSaveButton = button;
  button->Highlight();
}

bool UILoadLocationWindow::NewGameButtonClicked() {
  if (!_uiService || !_locationsService || _locationID.empty()) return false;
  engine::log::Info("[SAVES] Starting " + _locationID + " afresh, without a save");
  // The null stands for the save to restore: there is none, so the location starts fresh.
  EnterLocation(_uiService, _locationsService, _locationID, nullptr);
  return true;
}

void UILoadLocationWindow::Release() {
  // Unsubscribes by index before destroying each button. Clearing both vectors and the selection
  // afterwards leaves no pointer to a destroyed button, and makes a second call do nothing.
  for (size_t i = 0; i < _dataButtons.size(); ++i) {
    _dataButtons[i]->ButtonClicked.Unsubscribe(_clicks[i]);
    engine::Engine::Current().Destroy(&_dataButtons[i]->gameObject());
  }
  _dataButtons.clear();
  _clicks.clear();
  _selectedSaveButton = nullptr;
}

void UILoadLocationWindow::Close() {
  _buttons.UnbindAll();
  Release();
  if (UISavePreviewPanel* preview = _savePreviewWindow.Get()) preview->Hide();
  UIWindow::Close();
}

void UILoadLocationWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UILoadLocationWindow>(); }

ENGINE_REGISTER_COMPONENT(UILoadLocationWindow, "bonebox.UILoadLocationWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UILoadLocationWindow)

}  // namespace bonebox
