#include "game/saves/LocationSaveFiles.h"

#include "engine/platform/Log.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/IScreenshotTaker.h"
#include "game/saves/SaveNames.h"

namespace bonebox {

LocationSaveFiles::LocationSaveFiles(IFileManagementService* fileManagementService,
                                     engine::Optional<IScreenshotTaker> screenshotTaker)
    : _fileManagementService(fileManagementService), _screenshotTaker(screenshotTaker.Get()) {}

void LocationSaveFiles::WriteLocationSave(const LocationSaveData& saveData, bool withPreview) {
  if (!withPreview) {
    _fileManagementService->CreateLocationSaveFile(saveData, nullptr);
    return;
  }
  if (!_screenshotTaker) {
    engine::log::Warning("[SAVES] No screenshot taker: the save is written without its preview");
    _fileManagementService->CreateLocationSaveFile(saveData, nullptr);
    return;
  }
  // The height comes first.
  const engine::PixelImage preview = _screenshotTaker->TakeScreenshot(saves::kPreviewHeight, saves::kPreviewWidth);
  _fileManagementService->CreateLocationSaveFile(saveData, &preview);
}

void LocationSaveFiles::DeleteAllLocationSaves() { _fileManagementService->DeleteAllSaveFiles(); }

}  // namespace bonebox
