#pragma once
// The persistence service's way to the save files: a save is written by the file service, with
// the main camera's view at the preview size beside it when a picture is asked for.
#include "engine/di/Dependencies.h"
#include "game/core/services/ILocationSaveFiles.h"

namespace bonebox {

class IFileManagementService;
class IScreenshotTaker;

class LocationSaveFiles final : public ILocationSaveFiles {
 public:
  using InjectConstructor = engine::Deps<IFileManagementService*, engine::Optional<IScreenshotTaker>>;
  // Without a screenshot taker a save asked to have a picture is written without one (logged).
  LocationSaveFiles(IFileManagementService* fileManagementService, engine::Optional<IScreenshotTaker> screenshotTaker);

  bool WriteLocationSave(const LocationSaveData& saveData, bool withPreview) override;
  void DeleteAllLocationSaves() override;

 private:
  IFileManagementService* _fileManagementService;
  IScreenshotTaker* _screenshotTaker;
};

}  // namespace bonebox
