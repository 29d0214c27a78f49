#pragma once
// The workshop of shared map saves: listing what is published and downloading one into the local
// saves. It only reads; nothing is ever sent.
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "game/saves/LocationSaveFile.h"
#include "game/saves/workshop/WorkshopMapSavePreview.h"

namespace bonebox {

class IWorkshopService {
 public:
  virtual ~IWorkshopService() = default;

  // Test mode lists the test manifest and its storage from the next listing on.
  virtual bool TestMode() const = 0;
  virtual void SetTestMode(bool testMode) = 0;

  // The published map saves in the store's order; empty when offline or nothing could be fetched.
  virtual engine::Task<std::vector<WorkshopMapSavePreview>> GetMapSavesPreviews() = 0;
  // The imported save, or none when nothing was imported.
  virtual engine::Task<std::optional<LocationSaveFile>> DownloadWorkshopMapSave(WorkshopMapSavePreview preview) = 0;
};

}  // namespace bonebox
