/*
 * Lists the published saves and brings one of them onto the device. A listing fetches the manifest
 * and keeps it as the snapshot; a download looks its save up in that snapshot, so one listing must
 * have succeeded first. The archive then passes through the data folder into the zip import and is
 * deleted. Both coroutines hold a weak reference to _alive across their request and test it before
 * touching members again.
 */
#include "game/saves/workshop/WorkshopService.h"

#include <exception>
#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/saves/RequestFailure.h"
#include "game/saves/SafePaths.h"
#include "game/saves/workshop/WorkshopIds.h"

namespace bonebox {

namespace fs = std::filesystem;
namespace files = engine::files;

namespace {

void Say(const char* line) { engine::log::Info(line); }

}  // namespace

// The locations and the size cap are copied out of the settings here, so later changes to that
// object do not reach the service; the test mode can still change, through SetTestMode.
WorkshopService::WorkshopService(IFileManagementService& files, std::unique_ptr<INetworkConnection> connection,
                                 engine::ICloudDocumentStore& store, engine::ICloudFileStorage& storage,
                                 const OnlineSettings& settings, fs::path downloadFolder)
    : _files(files),
      _connection(std::move(connection)),
      _store(store),
      _storage(storage),
      _mainStorageLocation(settings.StorageLocation(false)),
      _testStorageLocation(settings.StorageLocation(true)),
      _maxArchiveBytes(settings.MaxArchiveBytes),
      _downloadFolder(std::move(downloadFolder)),
      _testMode(settings.TestMode) {}

std::string WorkshopService::PreviewPath(const std::string& id) { return "MapSaves/" + id + "/small_preview.png"; }

std::string WorkshopService::ArchivePath(const std::string& id) { return "MapSaves/" + id + "/" + id + ".zip"; }

engine::Task<std::vector<WorkshopMapSavePreview>> WorkshopService::GetMapSavesPreviews() {
  std::vector<WorkshopMapSavePreview> previews;
  if (!_connection->GetInternetConnection()) co_return previews;

  // The mode is taken once: a listing keeps the references of the mode it was started in.
  const bool testMode = _testMode;
  // Kept in a variable because FailureOf reads the task after the await has thrown.
  engine::Task<engine::CollectionSnapshot> request =
      _store.GetCollection(testMode ? kTestManifestCollection : kManifestCollection);
  std::weak_ptr<bool> alive = _alive;
  std::optional<engine::CollectionSnapshot> fetched;
  try {
    fetched = co_await request;
  } catch (const std::exception&) {
    // The previous snapshot is listed again; the failure itself is no error for the caller.
    engine::log::Warning("[WORKSHOP] Manifest request failed: " + FailureOf(request));
  }
  // The answer stays in a local until this check, because writing _snapshot of a destroyed service
  // would touch freed memory.
  if (alive.expired()) co_return previews;
  if (fetched) _snapshot = std::move(fetched->documents);
  Say("[WORKSHOP] Manifest downloaded!");
  if (!_snapshot) co_return previews;

  const std::string& location = testMode ? _testStorageLocation : _mainStorageLocation;
  for (const engine::DocumentSnapshot& document : *_snapshot) {
    const std::string& id = document.Id();
    if (!workshop::IsSafeWorkshopId(id)) {
      engine::log::Warning("[WORKSHOP] Skipped a manifest entry whose ID is not a safe save name: \"" + id + "\"");
      continue;
    }
    // An entry without a usable reward value counts as false, so it is listed as needing no ad.
    previews.emplace_back(id, document.GetBool(kRewardField).value_or(false),
                          _storage.GetReference(location, ArchivePath(id)),
                          _storage.GetReference(location, PreviewPath(id)));
  }
  co_return previews;
}

// Makes the folder before naming the file, so it exists when the archive is written. The ID "Old
// Town" gives "Old Town.zip" in it.
std::optional<fs::path> WorkshopService::DownloadFile(const std::string& id) const {
  if (engine::Status made = files::MakeDirs(_downloadFolder); !made) {
    engine::log::Error("[WORKSHOP] Cannot make the download folder: " + made.error());
    return std::nullopt;
  }
  std::optional<fs::path> file = saves::DirectChild(_downloadFolder, id + ".zip");
  if (!file) engine::log::Error("[WORKSHOP] The archive of \"" + id + "\" cannot be placed in the data folder");
  return file;
}

engine::Task<std::optional<LocationSaveFile>> WorkshopService::DownloadWorkshopMapSave(WorkshopMapSavePreview preview) {
  Say("[WORKSHOP] Try download map save...");
  if (!_connection->GetInternetConnection()) {
    Say("[WORKSHOP] Downloading fail: no internet connection!");
    _connection->UpdateInternetConnection();
    co_return std::nullopt;
  }

  Say("[WORKSHOP] Try find required document...");
  // Points into _snapshot, which a listing that finishes during the download may replace. It is
  // therefore used only before the await, and the file path is worked out from it first.
  const engine::DocumentSnapshot* document = nullptr;
  // The preview comes from the caller, so its name is checked again and must match a document of
  // the current snapshot; one from an older listing is refused when its entry has gone.
  if (_snapshot && workshop::IsSafeWorkshopId(preview.SaveName())) {
    for (const engine::DocumentSnapshot& candidate : *_snapshot) {
      if (candidate.Id() == preview.SaveName()) {
        document = &candidate;
        break;
      }
    }
  }
  if (!document) {
    Say("[WORKSHOP] Required document not found!");
    co_return std::nullopt;
  }
  Say("[WORKSHOP] Required document was found!");
  const std::optional<fs::path> downloadFile = DownloadFile(document->Id());
  if (!downloadFile) co_return std::nullopt;

  Say("[WORKSHOP] Try find existed file duplicate...");
  // An earlier download of the same save used the same name. If that file cannot be deleted, the
  // download ends before anything is requested.
  if (files::Exists(*downloadFile)) {
    Say("[WORKSHOP] File duplicate exist. Deleted!");
    if (engine::Status deleted = files::DeleteFile(*downloadFile); !deleted) {
      engine::log::Error("[WORKSHOP] Cannot delete the old download: " + deleted.error());
      co_return std::nullopt;
    }
  } else {
    Say("[WORKSHOP] File duplicate not exist!");
  }
  if (preview.FileReference().IsValid())
    engine::log::Info("[WORKSHOP] File reference exist: " + preview.FileReference().ToString());

  Say("[WORKSHOP] Trying to start download bytes..");
  // Streamed into the download file, which appears only once complete and within the cap.
  engine::Task<std::uint64_t> fetch = preview.FileReference().DownloadToFile(_maxArchiveBytes, *downloadFile);
  std::weak_ptr<bool> alive = _alive;
  bool fetched = false;
  try {
    co_await fetch;
    fetched = true;
  } catch (const std::exception&) {
    engine::log::Error("[WORKSHOP] " + FailureOf(fetch));
  }
  // Unpack uses _files, so it must not run once the service is gone, even when the archive arrived
  // whole.
  if (!fetched || alive.expired()) co_return std::nullopt;
  co_return Unpack(*downloadFile);
}

// The archive is removed whether or not the import gave a save. A failed removal is only logged,
// and the import's result is returned all the same.
std::optional<LocationSaveFile> WorkshopService::Unpack(const fs::path& downloadFile) {
  Say("[WORKSHOP] File loaded! Unpacking...");
  // The import unpacks into a staging folder and moves the save into its location only once it
  // is complete; a damaged or refused archive leaves the saves as they were.
  std::optional<LocationSaveFile> imported = _files.ImportLocationSaveFileFromZip(downloadFile);
  Say("[WORKSHOP] Unpacked!");
  if (engine::Status deleted = files::DeleteFile(downloadFile); !deleted) {
    engine::log::Error("[WORKSHOP] Cannot delete the download: " + deleted.error());
  } else {
    Say("[WORKSHOP] Downloaded zip deleted!");
  }
  return imported;
}

}  // namespace bonebox
