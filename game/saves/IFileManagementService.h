#pragma once
// The save folders on the device: writing, listing, finding and deleting location saves, and
// their exchange as zip archives.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Png.h"
#include "game/saves/LocationSaveData.h"
#include "game/saves/LocationSaveFile.h"

namespace bonebox {

class IFileManagementService {
 public:
  virtual ~IFileManagementService() = default;

  // Makes the folder of every catalogue location that does not have one yet.
  virtual void Init() = 0;
  // Lets the player pick a save file or an archive and imports it; the save only when the picker
  // answered before the call returns.
  virtual std::optional<LocationSaveFile> ImportLocationSaveFileByPicker() = 0;
  // Lets the player pick a save file or an archive, answering whenever the picker does (none:
  // nothing was picked). Nothing is imported yet, so that the caller can ask before a save is
  // replaced.
  virtual void PickFileToImport(std::function<void(std::optional<std::string>)> picked) = 0;
  // Imports a picked file: a bare save file (its path holds ".tvsave.png") or an archive (its path
  // holds ".zip"); none when it is anything else or is refused (logged).
  virtual std::optional<LocationSaveFile> ImportPickedFile(const std::string& path) = 0;
  // The save that importing the picked file would replace; none when it replaces nothing or
  // would be refused.
  virtual std::optional<LocationSaveFile> FindSaveReplacedByImport(const std::string& path) = 0;
  virtual std::optional<LocationSaveFile> ImportLocationSaveFileFromZip(const std::filesystem::path& file) = 0;
  // Zips the save folder and hands the archive to the picker; the archive is deleted once the
  // picker answers.
  virtual void ExportLocationSaveFile(const LocationSaveFile& save) = 0;
  // Writes the save (and the preview when given); none when nothing could be written.
  virtual std::optional<LocationSaveFile> CreateLocationSaveFile(const LocationSaveData& data,
                                                                 const engine::PixelImage* preview) = 0;
  virtual std::optional<LocationSaveFile> GetLocationSaveFileFromFolder(const std::filesystem::path& folder) = 0;
  virtual std::vector<LocationSaveFile> GetLocationSaveFiles(const std::string& locationID) = 0;
  virtual std::vector<LocationSaveFile> GetAllSaveFiles() = 0;
  virtual bool IsLocationSaveFileExist(const std::string& saveName) = 0;
  virtual bool IsLocationHaveSaves(const std::string& locationID) = 0;
  // False (logged) when the save folder could not be removed whole.
  virtual bool DeleteLocationSaveFile(const LocationSaveFile& save) = 0;
  virtual void DeleteLocationSaveFiles(const std::string& locationID) = 0;
  virtual void DeleteAllSaveFiles() = 0;
  // The workshop's preview cache, which keeps nothing: previews are always downloaded.
  virtual void SaveMapFilePreview(const engine::PixelImage& image, const std::string& saveName) = 0;
  virtual bool IsMapSaveFilePreviewExist(const std::string& saveName) = 0;
  virtual std::optional<engine::PixelImage> GetMapFilePreview(const std::string& saveName) = 0;
};

}  // namespace bonebox
