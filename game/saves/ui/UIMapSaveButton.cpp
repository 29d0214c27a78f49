/*
 * Takes one workshop map entry from download through loading to play, and fetches its picture
 * alongside. The map must be set before Init, which wires the buttons, picks the starting state
 * and launches the preview. The download and the preview are separate tasks tied to the entry, so
 * neither waits for the other. Without the workshop or application service a download does
 * nothing; without analytics or the file service just their own steps are skipped.
 */
#include "game/saves/ui/UIMapSaveButton.h"

#include <exception>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Png.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/RequestFailure.h"
#include "game/saves/workshop/IWorkshopService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UIMapSaveButton::Construct(engine::Optional<IWorkshopService> workshopService,
                                engine::Optional<IAnalyticsService> analyticsService,
                                engine::Optional<ApplicationService> applicationService,
                                engine::Optional<IFileManagementService> fileManagementService) {
  _workshopService = workshopService;
  _analyticsService = analyticsService;
  _applicationService = applicationService;
  _fileManagementService = fileManagementService;
}

void UIMapSaveButton::SetMapSave(const WorkshopMapSavePreview& mapSave, bool isLoaded) {
  _mapSave = mapSave;
  _isLoaded = isLoaded;
}

void UIMapSaveButton::Init() {
  if (!_mapSave) return;
  // Named after its map, so that a script or a tester finds it among the others.
  gameObject().SetName("Map " + _mapSave->SaveName());
  // Init can run again on the same entry; dropping the earlier listeners first keeps one press
  // from being handled twice.
  StopListening();
  if (UIButton* download = _downloadButton.Get())
    _downloadClicked = download->ButtonClicked.Subscribe([this](UIButton*) { Download(); });
  items::SetText(_saveName, _mapSave->SaveName());
  items::SetShown(_downloadButton, !_isLoaded);
  items::SetShown(_playButton, _isLoaded);
  if (engine::Button* play = _playButton.Get()) {
    _playClicked = play->onClick.AddListener([this] {
      if (_mapSave) PlayButtonClicked.Raise(*_mapSave);
    });
  }
  _preview = LoadPreview();
}

// Leaves one of the two buttons visible: true shows play, false shows download, and the loading
// button goes either way.
void UIMapSaveButton::ShowDownloadState(bool downloaded) {
  items::SetShown(_loadingButton, false);
  items::SetShown(_downloadButton, !downloaded);
  items::SetShown(_playButton, downloaded);
}

engine::Task<void> UIMapSaveButton::Download() {
  if (_downloading || !_mapSave || !_workshopService) co_return;
  if (!_applicationService || !_applicationService->IsInternetConnectionEnabled()) co_return;
  co_await engine::OwnedBy(this);  // the list may go while the download runs
  // Set before the first wait, so a press during the file check is already turned away. Each way
  // out below clears it again.
  _downloading = true;
  // A copy, so that a map set during the waits cannot change which one is checked, downloaded and
  // reported.
  const WorkshopMapSavePreview map = *_mapSave;
  bool exists = false;
  try {
    exists = co_await map.IsSaveFileExist();
  } catch (const std::exception& e) {
    engine::log::Error("[WORKSHOP] Cannot check the files of \"" + map.SaveName() + "\": " + e.what());
    // A check that failed says nothing about the files, so the entry is not reported as damaged
    // and can be pressed again.
    _downloading = false;
    co_return;
  }
  if (!exists) {
    // Cleared before the event, because the listener may remove this entry; no member is touched
    // after the raise.
    _downloading = false;
    FileDamaged.Raise(this);
    co_return;
  }
  items::SetShown(_downloadButton, false);
  items::SetShown(_loadingButton, true);
  if (_analyticsService) _analyticsService->WorkshopSaveDownloadStart(map.SaveName());
  std::optional<LocationSaveFile> imported;
  try {
    imported = co_await _workshopService->DownloadWorkshopMapSave(map);
  } catch (const std::exception& e) {
    engine::log::Error("[WORKSHOP] The download of \"" + map.SaveName() + "\" failed: " + e.what());
  }
  // Reported after a failed download too, so that each reported start has its finish.
  if (_analyticsService) _analyticsService->WorkshopSaveDownloadFinish(map.SaveName());
  if (imported) _downloadedSave = std::move(imported);
  // Goes by the save kept so far, not by this attempt: a first download that imports nothing turns
  // back to download, while a save from an earlier one keeps the play button.
  ShowDownloadState(_downloadedSave.has_value());
  _downloading = false;
}

engine::Task<void> UIMapSaveButton::LoadPreview() {
  if (!_mapSave) co_return;
  const std::string name = _mapSave->SaveName();
  // A picture already in the store is not fetched again, and the loading mark is left untouched.
  if (_fileManagementService && _fileManagementService->IsMapSaveFilePreviewExist(name)) co_return;
  const engine::StorageReference reference = _mapSave->PreviewReference();
  if (!reference.IsValid()) co_return;
  co_await engine::OwnedBy(this);
  items::SetShown(_loadingPreviewPanel, true);
  // The task is held in a variable because the handler below reads the reason for the failure from
  // it.
  engine::Task<std::vector<std::uint8_t>> fetch = reference.GetBytes(kMaxPreviewBytes);
  std::vector<std::uint8_t> bytes;
  try {
    bytes = co_await fetch;
  } catch (const std::exception&) {
    // The loading mark stays: the entry still downloads and plays without its picture.
    engine::log::Warning("[WORKSHOP] No preview for \"" + name + "\": " + FailureOf(fetch));
    co_return;
  }
  engine::Result<engine::PixelImage> image = engine::DecodePng(bytes);
  // Bytes that do not decode stop here, so the store receives decoded pictures alone; the loading
  // mark stays on.
  if (!image) {
    engine::log::Warning("[WORKSHOP] The preview of \"" + name + "\" is not a picture: " + image.error());
    co_return;
  }
  if (_fileManagementService) _fileManagementService->SaveMapFilePreview(*image, name);
  items::SetShown(_loadingPreviewPanel, false);
}

void UIMapSaveButton::StopListening() {
  if (engine::Button* play = _playButton.Get()) play->onClick.RemoveListener(_playClicked);
  // Emptied after removal, so that a later call, from Init or on destruction, does not use an old
  // token.
  _playClicked = {};
  if (UIButton* download = _downloadButton.Get()) download->ButtonClicked.Unsubscribe(_downloadClicked);
  _downloadClicked = {};
}

void UIMapSaveButton::OnDestroy() { StopListening(); }

ENGINE_REGISTER_COMPONENT(UIMapSaveButton, "bonebox.UIMapSaveButton")

engine::Task<UIMapSaveButton*> CreateWorkbanchMapSaveButton(UIFactory& factory, const WorkshopMapSavePreview& mapSave, bool isLoaded,
                                                            engine::Transform* parent) {
  // Map and flag are captured by copy because the item may be built after this call has returned.
  // SetMapSave comes first, as Init returns at once without a map.
  return factory.CreateListItem<UIMapSaveButton>(parent, [mapSave, isLoaded](UIMapSaveButton& item) {
    item.SetMapSave(mapSave, isLoaded);
    item.Init();
  });
}

}  // namespace bonebox
