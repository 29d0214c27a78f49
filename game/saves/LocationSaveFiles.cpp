/*
 * Writes a location save through the file service, adding a screenshot as preview when asked and
 * possible, and passes on the request to delete all saves.
 */
#include "game/saves/LocationSaveFiles.h"

#include "engine/platform/Log.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/IScreenshotTaker.h"
#include "game/saves/SaveNames.h"

namespace bonebox {

// The service is used without a null test and must outlive this object; the screenshot taker may
// be null.
LocationSaveFiles::LocationSaveFiles(IFileManagementService* fileManagementService,
                                     engine::Optional<IScreenshotTaker> screenshotTaker)
    : _fileManagementService(fileManagementService), _screenshotTaker(screenshotTaker.Get()) {}

bool LocationSaveFiles::WriteLocationSave(const LocationSaveData& saveData, bool withPreview) {
  if (!withPreview) {
    return _fileManagementService->CreateLocationSaveFile(saveData, nullptr).has_value();
  }
  if (!_screenshotTaker) {
    engine::log::Warning("[SAVES] No screenshot taker: the save is written without its preview");
    return _fileManagementService->CreateLocationSaveFile(saveData, nullptr).has_value();
  }
  // The height comes first.
  const engine::PixelImage preview = _screenshotTaker->TakeScreenshot(saves::kPreviewHeight, saves::kPreviewWidth);
  // The picture lives only until this function returns, so the service must not keep the pointer.
  return _fileManagementService->CreateLocationSaveFile(saveData, &preview).has_value();
}

void LocationSaveFiles::DeleteAllLocationSaves() { _fileManagementService->DeleteAllSaveFiles(); }

}  // namespace bonebox
