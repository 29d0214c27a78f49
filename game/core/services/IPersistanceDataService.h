#pragma once
// The player's progress in the stored preferences: task progress, unlock progress, entity
// statuses, the selected skin and the first-launch flag. Every save flushes the store at once.
#include <string>

#include "engine/core/Event.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

class SalableEntity;
struct LocationSaveData;

class IPersistanceDataService {
 public:
  virtual ~IPersistanceDataService() = default;

  // Raised after the selected skin is saved.
  engine::Event<> PersistanceDataChanged;

  // Copies the stored task and unlock progress into the catalogue records.
  virtual void LoadPersistanceDataToStaticData() = 0;
  // Deletes every location save of every catalogue location; the location folders stay.
  virtual void ClearLocationSaves() = 0;
  // Deletes every preference, then flushes.
  virtual void ClearData() = 0;
  // Writes the location save, with a 1024x576 picture of the main camera's view beside it when
  // `needScreenshot` is set. A save that cannot be written is logged, leaves the disk as it was
  // and returns false, so that no caller reports it as saved.
  virtual bool SaveLocationData(const LocationSaveData& saveData, bool needScreenshot) = 0;
  virtual void SaveResourceEntityStatus(const std::string& resourceID, EntityStatus entityStatus) = 0;
  virtual void SaveTaskStatus(const std::string& taskID, int value, GameplayTaskState gameplayTaskState) = 0;
  virtual void SaveSalableEntityStatus(const SalableEntity& salableEntity) = 0;
  virtual void SaveSelectedPlayerSkin(SkinID skinID) = 0;
  // Always none: the saves of a location are listed through the file service.
  virtual const LocationSaveData* GetLocationSavesData(const std::string& locationID) const = 0;
  virtual SkinID GetSelectedPlayerSkin() const = 0;
  virtual bool IsItFirstLaunch() const = 0;
  virtual void SetNotFirstLaunch() = 0;
};

}  // namespace bonebox
