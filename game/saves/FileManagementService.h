#pragma once
// The save folders under the data folder: SAVES/<location ID>/<save name>/ holds
// "<save name>.tvsave.png" (JSON text) and, for a named save, "big_preview.png".
//
// Every name that comes from outside (a typed save name, names read from an imported file, an
// archive's name) must be one plain file-name component that stays directly inside its parent
// folder; anything else is refused before a byte is written. Every write is atomic. The service
// keeps no state besides its root: every listing reads the disk afresh.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/saves/IFileManagementService.h"
#include "game/saves/SaveNames.h"

namespace bonebox {

class ISystemFilePicker;

class FileManagementService final : public IFileManagementService {
 public:
  static constexpr const char* SAVES_FILE_EXTENTION = saves::kSaveFileExtension;
  static constexpr const char* SAVES_FILE_PREVIEW_EXTENTION = saves::kPreviewExtension;
  static constexpr const char* SAVES_FILE_PACKAGE_EXTENTION = saves::kPackageExtension;
  static constexpr const char* AUTOSAVE_FILE_PREFIX = saves::kAutosaveName;
  static constexpr const char* SAVE_PREVIEW_IMAGE_PREFIX = saves::kPreviewName;
  static constexpr const char* SAVE_SMALL_PREVIEW_IMAGE_PREFIX = saves::kSmallPreviewName;

  // The catalogue locations' IDs, in catalogue order.
  using LocationIDs = std::function<std::vector<std::string>()>;

  // `picker` may be null on a platform without one: picking and exporting then do nothing.
  // Built once at start-up, the service first settles what an import interrupted by a crash or a
  // kill left in the saves root (FolderReplace.h).
  FileManagementService(const std::filesystem::path& dataPath, LocationIDs locationIDs,
                        ISystemFilePicker* picker = nullptr);

  // The data path followed by "/SAVES/".
  const std::string& SAVES_FOLDER_ROOT_PATH() const { return _savesRootPath; }

  void Init() override;
  std::optional<LocationSaveFile> ImportLocationSaveFileByPicker() override;
  void PickFileToImport(std::function<void(std::optional<std::string>)> picked) override;
  std::optional<LocationSaveFile> FindSaveReplacedByImport(const std::string& path) override;
  std::optional<LocationSaveFile> ImportLocationSaveFileFromZip(const std::filesystem::path& file) override;
  void ExportLocationSaveFile(const LocationSaveFile& save) override;
  std::optional<LocationSaveFile> CreateLocationSaveFile(const LocationSaveData& data,
                                                         const engine::PixelImage* preview) override;
  std::optional<LocationSaveFile> GetLocationSaveFileFromFolder(const std::filesystem::path& folder) override;
  std::vector<LocationSaveFile> GetLocationSaveFiles(const std::string& locationID) override;
  std::vector<LocationSaveFile> GetAllSaveFiles() override;
  bool IsLocationSaveFileExist(const std::string& saveName) override;
  bool IsLocationHaveSaves(const std::string& locationID) override;
  bool DeleteLocationSaveFile(const LocationSaveFile& save) override;
  void DeleteLocationSaveFiles(const std::string& locationID) override;
  void DeleteAllSaveFiles() override;
  void SaveMapFilePreview(const engine::PixelImage& image, const std::string& saveName) override;
  bool IsMapSaveFilePreviewExist(const std::string& saveName) override;
  std::optional<engine::PixelImage> GetMapFilePreview(const std::string& saveName) override;

  std::optional<LocationSaveFile> ImportPickedFile(const std::string& path) override;

 private:
  std::optional<LocationSaveFile> ImportSingleSaveFile(const std::filesystem::path& file);
  // The location's folder, or none (logged) when the ID is not a safe folder name.
  std::optional<std::filesystem::path> LocationFolder(const std::string& locationID) const;

  std::filesystem::path _savesRoot;
  std::string _savesRootPath;
  LocationIDs _locationIDs;
  ISystemFilePicker* _picker;
};

}  // namespace bonebox
