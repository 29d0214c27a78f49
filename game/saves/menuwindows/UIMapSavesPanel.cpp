/*
 * Lists the published maps as entries and starts the one whose Play is pressed. ShowAsync fetches
 * the previews, builds an entry for each and wires its events to Select, Remove and Play. Both the
 * fetch and the building span frames, so the work carries a listing number that is compared with
 * the panel's current one after each of these waits. Entries are held by handle and leave through
 * Remove, or all together through RemoveEntries when the panel hides, is destroyed or lists again.
 */
#include "game/saves/menuwindows/UIMapSavesPanel.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/menus/AdaptiveGridCellSize.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/LocationSaveData.h"
#include "game/saves/menuwindows/UIWorkshopWindow.h"
#include "game/saves/ui/UIMapSaveButton.h"
#include "game/saves/workshop/IWorkshopService.h"

namespace bonebox {

void UIMapSavesPanel::Construct(engine::Optional<IStaticDataService> staticDataService, UIFactory* uiFactory,
                                engine::Optional<IWorkshopService> workshopService,
                                engine::Optional<IFileManagementService> fileManagementService,
                                LocationsService* locationsService, IUIService* uiService) {
  _staticDataService = staticDataService;
  _uiFactory = uiFactory;
  _workshopService = workshopService;
  _fileManagementService = fileManagementService;
  _locationsService = locationsService;
  _uiService = uiService;
}

engine::Task<void> UIMapSavesPanel::ShowAsync() {
  // The panel counts as shown only at the end of a listing, so a second Show during the fetch
  // passes this check and begins a listing of its own.
  if (IsShowed()) co_return;
  co_await engine::OwnedBy(this);  // the listing and the entries arrive across frames
  // With a first listing numbered 1, a Hide moves the counter to 2 and a new Show to 3; when the
  // first fetch returns, 1 differs from 3 and it leaves.
  const unsigned listing = ++_listing;
  RemoveEntries();
  items::SetShown(_waitingForResponce, true);
  items::SetShown(_loadingFailed, false);
  items::SetShown(_noData, false);
  std::vector<WorkshopMapSavePreview> previews;
  if (_workshopService) {
    try {
      previews = co_await _workshopService->GetMapSavesPreviews();
    } catch (const std::exception& e) {
      // A failed fetch leaves the list empty and so ends in the same marks as an empty answer.
      engine::log::Error(std::string("[WORKSHOP] The shared maps could not be listed: ") + e.what());
    }
  }
  // Checked before the marks are touched, since by now they may belong to a newer listing.
  if (listing != _listing) co_return;
  items::SetShown(_waitingForResponce, false);
  if (previews.empty()) {
    items::SetShown(_loadingFailed, true);
    items::SetShown(_noData, true);
  }
  for (const WorkshopMapSavePreview& preview : previews) {
    engine::Transform* root = _UILocationButtonsRoot.Get();
    if (!root || !_uiFactory) break;
    const bool isLoaded = _fileManagementService && _fileManagementService->IsLocationSaveFileExist(preview.SaveName());
    UIMapSaveButton* entry = nullptr;
    try {
      entry = co_await CreateWorkbanchMapSaveButton(*_uiFactory, preview, isLoaded, root);
    } catch (const std::exception& e) {
      engine::log::Error("[WORKSHOP] The entry of \"" + preview.SaveName() + "\" could not be built: " + e.what());
      // One entry that fails costs only itself; the others are still built.
      continue;
    }
    // An entry finished too late is in no list yet, so RemoveEntries could not reach it: it is
    // destroyed here.
    if (listing != _listing) {
      engine::Engine::Current().Destroy(&entry->gameObject());
      co_return;
    }
    entry->Unhighlight();
    entry->ButtonClicked.Subscribe([this, entry](UIButton*) { Select(entry); });
    entry->FileDamaged.Subscribe([this](UIMapSaveButton* damaged) { Remove(damaged); });
    entry->PlayButtonClicked.Subscribe([this, entry](const WorkshopMapSavePreview&) { Play(entry); });
    _mapSaveButtons.emplace_back(entry);
  }
  if (!_mapSaveButtons.empty()) Select(_mapSaveButtons.front().Get());
  if (AdaptiveGridCellSize* grid = _adaptiveGridCellSize.Get()) grid->UpdateCellSize();
  UIPanel::Show();
}

// Goes over all entries rather than just the old and the new one, so exactly one is highlighted
// whatever was before.
void UIMapSavesPanel::Select(UIMapSaveButton* entry) {
  _selectedMapButton = engine::Handle<UIMapSaveButton>(entry);
  for (const engine::Handle<UIMapSaveButton>& handle : _mapSaveButtons) {
    UIMapSaveButton* other = handle.Get();
    if (!other) continue;
    if (other == entry) other->Highlight();
    else other->Unhighlight();
  }
}

// Drops a damaged entry and shows the notice. The entry must not be null. If it was the selected
// one, nothing is selected until the next click.
void UIMapSavesPanel::Remove(UIMapSaveButton* entry) {
  items::SetShown(_fileDamagedPanel, true);
  std::erase_if(_mapSaveButtons, [entry](const engine::Handle<UIMapSaveButton>& handle) { return handle.Get() == entry; });
  if (_selectedMapButton.Get() == entry) _selectedMapButton = {};
  entry->ButtonClicked.UnsubscribeAll();
  entry->FileDamaged.UnsubscribeAll();
  entry->PlayButtonClicked.UnsubscribeAll();
  engine::Engine::Current().Destroy(&entry->gameObject());
}

engine::Task<void> UIMapSavesPanel::Play(UIMapSaveButton* entry) {
  if (!entry || !entry->MapSave() || !_uiService || !_locationsService) co_return;
  // The windows close below, this panel with them: the rest runs on the services.
  IUIService* ui = _uiService;
  LocationsService* locations = _locationsService;
  const std::string name = entry->MapSave()->SaveName();
  // A save downloaded by this entry wins; the local files are searched by name only without one,
  // and the first match is taken.
  std::optional<LocationSaveFile> save = entry->DownloadedSave();
  if (!save && _fileManagementService) {
    for (LocationSaveFile& local : _fileManagementService->GetAllSaveFiles()) {
      if (local.SaveName() == name) {
        save = std::move(local);
        break;
      }
    }
  }
  if (!save) co_return;
  engine::Result<LocationSaveData> data = save->GetLocationSaveData();
  if (!data) {
    engine::log::Error("[WORKSHOP] The map \"" + name + "\" cannot be read: " + data.error());
    items::SetShown(_fileDamagedPanel, true);
    co_return;
  }
  // Both refusals come before the loading window opens. Without the catalogue service no location
  // can be confirmed, so every save is refused.
  if (!_staticDataService || !_staticDataService->GetLocationData(data->LocationResourceID)) {
    engine::log::Error("[WORKSHOP] The map \"" + name + "\" belongs to a location this game does not have: \"" +
                       data->LocationResourceID + "\"");
    items::SetShown(_fileDamagedPanel, true);
    co_return;
  }
  // From this wait on, only locals are used, never the panel's fields.
  co_await ui->OpenWindow<UILoadingWindow>();
  // The id is copied before the data is moved into the shared pointer on the next line, as reading
  // it afterwards would find a moved-from string.
  const std::string locationID = data->LocationResourceID;
  // The save is handed over before the load is asked for, so that the load can find it.
  locations->LoadFromSave = std::make_shared<LocationSaveData>(std::move(data).value());
  locations->LoadSandboxLocationByID(locationID);
  ui->CloseWindow<UIWorkshopWindow>();
}

void UIMapSavesPanel::RemoveEntries() {
  for (const engine::Handle<UIMapSaveButton>& handle : _mapSaveButtons) {
    if (UIMapSaveButton* entry = handle.Get()) {
      // The handlers capture the panel and the entry, so they are dropped before the entry is
      // destroyed.
      entry->ButtonClicked.UnsubscribeAll();
      entry->FileDamaged.UnsubscribeAll();
      entry->PlayButtonClicked.UnsubscribeAll();
      engine::Engine::Current().Destroy(&entry->gameObject());
    }
  }
  _mapSaveButtons.clear();
  _selectedMapButton = {};
}

void UIMapSavesPanel::Hide() {
  // Raising the number first makes a listing still under way stop at its next check instead of
  // adding entries to a hidden panel.
  ++_listing;
  RemoveEntries();
  UIPanel::Hide();
}

void UIMapSavesPanel::OnDestroy() {
  ++_listing;
  RemoveEntries();
}

ENGINE_REGISTER_COMPONENT(UIMapSavesPanel, "bonebox.UIMapSavesPanel")

}  // namespace bonebox
