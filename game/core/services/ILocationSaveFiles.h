#pragma once
// What the persistence service asks of the location save files: write one, with or without a
// picture of the location, and delete them all. The save files are kept by the saves subsystem,
// which is built above these services and binds its own implementation.
namespace bonebox {

struct LocationSaveData;

class ILocationSaveFiles {
 public:
  virtual ~ILocationSaveFiles() = default;
  // False when nothing could be written (logged).
  virtual bool WriteLocationSave(const LocationSaveData& saveData, bool withPreview) = 0;
  virtual void DeleteAllLocationSaves() = 0;
};

}  // namespace bonebox
