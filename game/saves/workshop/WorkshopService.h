#pragma once
// The workshop's only client. Listing reads the manifest collection ("MapSavesManifest", or
// "MapSavesManifest_Test" in test mode) and builds each entry's storage references in the
// storage location of the mode in force; downloading streams one archive into the data folder,
// hands it to the file service's zip import and removes it again.
//
// Manifest IDs are outside input that becomes a path: an ID that IsSafeWorkshopId refuses is left
// out of the listing and never downloaded, so no storage path or file name is built from it.
// The kept snapshot is the last one fetched successfully; a failed or cancelled listing lists it
// again. Every step after a request runs on the main thread; a service destroyed while a request
// is out drops the answer.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/ICloudDocumentStore.h"
#include "engine/online/ICloudFileStorage.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/workshop/INetworkConnection.h"
#include "game/saves/workshop/IWorkshopService.h"
#include "game/saves/workshop/OnlineSettings.h"

namespace bonebox {

class WorkshopService final : public IWorkshopService {
 public:
  static constexpr const char* kManifestCollection = "MapSavesManifest";
  static constexpr const char* kTestManifestCollection = "MapSavesManifest_Test";
  static constexpr const char* kRewardField = "reward";

  // `downloadFolder` is the data folder, where an archive lies while it is imported. The services
  // and stores must outlive this one.
  WorkshopService(IFileManagementService& files, std::unique_ptr<INetworkConnection> connection,
                  engine::ICloudDocumentStore& store, engine::ICloudFileStorage& storage,
                  const OnlineSettings& settings, std::filesystem::path downloadFolder);

  bool TestMode() const override { return _testMode; }
  void SetTestMode(bool testMode) override { _testMode = testMode; }

  engine::Task<std::vector<WorkshopMapSavePreview>> GetMapSavesPreviews() override;
  engine::Task<std::optional<LocationSaveFile>> DownloadWorkshopMapSave(WorkshopMapSavePreview preview) override;

  // "MapSaves/<ID>/small_preview.png" and "MapSaves/<ID>/<ID>.zip".
  static std::string PreviewPath(const std::string& id);
  static std::string ArchivePath(const std::string& id);

 private:
  // The file the archive of `id` is written to, or none (logged) when it cannot be used.
  std::optional<std::filesystem::path> DownloadFile(const std::string& id) const;
  // Imports and removes the fetched archive.
  std::optional<LocationSaveFile> Unpack(const std::filesystem::path& downloadFile);

  IFileManagementService& _files;
  std::unique_ptr<INetworkConnection> _connection;
  engine::ICloudDocumentStore& _store;
  engine::ICloudFileStorage& _storage;
  std::string _mainStorageLocation;
  std::string _testStorageLocation;
  std::uint64_t _maxArchiveBytes;
  std::filesystem::path _downloadFolder;
  bool _testMode;
  std::optional<std::vector<engine::DocumentSnapshot>> _snapshot;
  // Expires with the service; a request answered later checks it before touching the service.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace bonebox
