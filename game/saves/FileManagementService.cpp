/*
 * Keeps location saves on disk as one folder per save, inside one folder per location, under a
 * common root. Names that come from records, players or archives pass through saves::DirectChild
 * before they become paths, and a refusal is logged and returned as an empty optional or a skipped
 * step. Writing a save first turns the old one into a backup, and both kinds of import keep that
 * rule: a single file goes through CreateLocationSaveFile, an archive is unpacked aside and moved
 * in whole. Listing, searching and deleting all build on GetLocationSaveFiles, so they share its
 * idea of what counts as a save.
 */
#include "game/saves/FileManagementService.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Zip.h"
#include "game/saves/FolderReplace.h"
#include "game/saves/ISystemFilePicker.h"
#include "game/saves/SafePaths.h"
#include "game/saves/SaveBackup.h"
#include "game/saves/SaveLimits.h"

namespace bonebox {

namespace fs = std::filesystem;
namespace files = engine::files;

namespace {

void Warn(const std::string& message) { engine::log::Warning("[SAVES] " + message); }

// Matches the part anywhere in the text, not only at its end.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

FileManagementService::FileManagementService(const fs::path& dataPath, LocationIDs locationIDs,
                                             ISystemFilePicker* picker)
    : _savesRoot(dataPath / saves::kSavesFolder),
      _savesRootPath(dataPath.string() + "/" + saves::kSavesFolder + "/"),
      _locationIDs(std::move(locationIDs)),
      _picker(picker) {
  // Runs before any other method can read or write the folders. It calls the member, not the
  // parameter, because the parameter has already been moved from.
  saves::RecoverInterruptedImports(_savesRoot, _locationIDs());
}

// Only checks the name and builds the path: the folder itself may not exist yet, so callers test
// for it or make it. The refusal is logged here, and callers return without a second warning.
std::optional<fs::path> FileManagementService::LocationFolder(const std::string& locationID) const {
  std::optional<fs::path> folder = saves::DirectChild(_savesRoot, locationID);
  if (!folder) Warn("Refused the location ID \"" + locationID + "\": it is not a plain folder name inside the saves");
  return folder;
}

void FileManagementService::Init() {
  for (const std::string& locationID : _locationIDs()) {
    std::optional<fs::path> folder = LocationFolder(locationID);
    // One refused or failing location does not keep the others from getting their folders.
    if (!folder) continue;
    if (engine::Status made = files::MakeDirs(*folder); !made) Warn("Cannot make a location folder: " + made.error());
  }
}

// Refusals up to the making of the folder leave the disk untouched, so new checks belong before
// that step. After it the order is backup, save, preview. An empty result means that no new save
// was written; a preview that fails to write still gives a result, only without a preview path.
std::optional<LocationSaveFile> FileManagementService::CreateLocationSaveFile(const LocationSaveData& data,
                                                                              const engine::PixelImage* preview) {
  if (data.LocationResourceID.empty()) {
    Warn("Nothing saved: the snapshot has no location");
    return std::nullopt;
  }
  // The folder and the file share this name: location "Desert" and save "Base" give
  // Desert/Base/Base plus the save extension. An autosave ignores SaveName, so a location holds
  // one autosave, which each new one replaces.
  const std::string folderName = data.IsAutosave ? std::string(saves::kAutosaveName) : data.SaveName;
  std::optional<fs::path> locationFolder = LocationFolder(data.LocationResourceID);
  if (!locationFolder) return std::nullopt;
  std::optional<fs::path> folder = saves::DirectChild(*locationFolder, folderName);
  if (!folder) {
    Warn("Nothing saved: \"" + folderName + "\" is not a name a save can have");
    return std::nullopt;
  }
  // The file name adds an extension to a checked name, so it cannot leave the folder; its length can
  // still be too long for the file system.
  const fs::path saveFile = *folder / (folderName + saves::kSaveFileExtension);
  if (!files::IsValidName(saveFile.filename().string())) {
    Warn("Nothing saved: the save name \"" + folderName + "\" is too long");
    return std::nullopt;
  }

  // The preview is encoded before anything is written, so a bad image leaves the disk as it was.
  std::vector<std::uint8_t> previewBytes;
  if (preview) {
    auto encoded = engine::EncodePng(*preview);
    if (!encoded) {
      Warn("Nothing saved: the preview cannot be encoded: " + encoded.error());
      return std::nullopt;
    }
    previewBytes = std::move(encoded).value();
  }

  if (engine::Status made = files::MakeDirs(*folder); !made) {
    Warn("Nothing saved: " + made.error());
    return std::nullopt;
  }
  // The save being replaced becomes the backup first: whatever happens next, the folder holds a
  // whole save, and the one before it.
  if (engine::Status kept = saves::KeepPreviousGeneration(saveFile, *folder / saves::kBackupFileName); !kept) {
    Warn("Nothing saved: the previous save cannot be kept: " + kept.error());
    return std::nullopt;
  }
  if (engine::Status written = files::WriteTextAtomic(saveFile, ToJson(data)); !written) {
    Warn("Nothing saved: " + written.error());
    return std::nullopt;
  }
  std::optional<fs::path> previewFile;
  if (preview) {
    const fs::path previewPath = *folder / saves::kPreviewFileName;
    if (engine::Status written = files::WriteBytesAtomic(previewPath, previewBytes); written) previewFile = previewPath;
    else Warn("The save was written without its preview: " + written.error());
  }
  return LocationSaveFile(saveFile, previewFile);
}

// The first listed name that contains the save extension is taken as the save, while the preview
// must match its name exactly. A folder without a save file gives nothing, even if it has a
// preview; a save without a preview is still valid.
std::optional<LocationSaveFile> FileManagementService::GetLocationSaveFileFromFolder(const fs::path& folder) {
  auto names = files::ListFiles(folder);
  if (!names) return std::nullopt;
  std::optional<fs::path> saveFile;
  std::optional<fs::path> preview;
  for (const std::string& name : *names) {
    if (!saveFile && Contains(name, saves::kSaveFileExtension)) saveFile = folder / name;
    if (name == saves::kPreviewFileName) preview = folder / name;
  }
  if (!saveFile) return std::nullopt;
  return LocationSaveFile(*saveFile, preview);
}

std::vector<LocationSaveFile> FileManagementService::GetLocationSaveFiles(const std::string& locationID) {
  std::vector<LocationSaveFile> found;
  std::optional<fs::path> locationFolder = LocationFolder(locationID);
  // A location that was never saved to has no folder yet: that is an empty list, not an error, so
  // nothing is logged.
  if (!locationFolder || !files::Exists(*locationFolder)) return found;
  auto folders = files::ListFolders(*locationFolder);
  if (!folders) {
    Warn("Cannot list the saves: " + folders.error());
    return found;
  }
  for (const std::string& name : *folders) {
    // Folders that hold no save file are passed over silently.
    if (auto save = GetLocationSaveFileFromFolder(*locationFolder / name)) found.push_back(std::move(*save));
  }
  return found;
}

// Goes by the location IDs supplied now, in their order: a folder on disk whose ID is not among
// them is not looked at.
std::vector<LocationSaveFile> FileManagementService::GetAllSaveFiles() {
  std::vector<LocationSaveFile> all;
  for (const std::string& locationID : _locationIDs()) {
    for (LocationSaveFile& save : GetLocationSaveFiles(locationID)) all.push_back(std::move(save));
  }
  return all;
}

// The name is looked for in all listed locations, not just one, and the comparison is exact. Until
// a match is found, each location's folders are read from disk again.
bool FileManagementService::IsLocationSaveFileExist(const std::string& saveName) {
  for (const std::string& locationID : _locationIDs()) {
    for (const LocationSaveFile& save : GetLocationSaveFiles(locationID)) {
      if (save.SaveName() == saveName) return true;
    }
  }
  return false;
}

bool FileManagementService::IsLocationHaveSaves(const std::string& locationID) {
  std::optional<fs::path> locationFolder = LocationFolder(locationID);
  if (!locationFolder || !files::Exists(*locationFolder)) return false;
  auto folders = files::ListFolders(*locationFolder);
  // Any subfolder counts, without a look inside for a save file; a failed listing counts as no
  // saves.
  return folders && !folders->empty();
}

bool FileManagementService::DeleteLocationSaveFile(const LocationSaveFile& save) { return save.Clear(); }

// Clears just what GetLocationSaveFiles finds, so a subfolder without a save file stays.
void FileManagementService::DeleteLocationSaveFiles(const std::string& locationID) {
  for (const LocationSaveFile& save : GetLocationSaveFiles(locationID)) save.Clear();
}

void FileManagementService::DeleteAllSaveFiles() {
  for (const std::string& locationID : _locationIDs()) DeleteLocationSaveFiles(locationID);
}

void FileManagementService::SaveMapFilePreview(const engine::PixelImage&, const std::string&) {}

bool FileManagementService::IsMapSaveFilePreviewExist(const std::string&) { return false; }

std::optional<engine::PixelImage> FileManagementService::GetMapFilePreview(const std::string&) { return std::nullopt; }

// The archive's own name becomes the save's folder name, while the record inside chooses the
// location: "Castle.zip" with a record for "Desert" ends up in Desert/Castle. The name is tested
// against the root first, before the cost of unpacking, and again later against the real location
// folder.
std::optional<LocationSaveFile> FileManagementService::ImportLocationSaveFileFromZip(const fs::path& file) {
  const std::string saveFolderName = file.stem().string();
  if (!saves::DirectChild(_savesRoot, saveFolderName)) {
    Warn("Refused the archive \"" + file.filename().string() + "\": its name is not a plain folder name");
    return std::nullopt;
  }
  // The archive is unpacked into a fresh folder of its own, checked there and only then moved
  // into its location, so a refused archive leaves nothing behind and no existing folder is
  // touched before the new save is known to be good.
  auto unpacked = engine::ExtractZipToStaging(file, _savesRoot, saves::kSaveArchiveLimits);
  if (!unpacked) {
    Warn("Refused the archive: " + unpacked.error());
    return std::nullopt;
  }
  // Once the archive is unpacked, every failure has to leave through here, or the staging folder
  // would stay among the saves. An empty reason adds no log line, as when LocationFolder has
  // already logged its refusal.
  auto refuse = [&](const std::string& why) -> std::optional<LocationSaveFile> {
    if (!why.empty()) Warn(why);
    (void)files::DeleteFolder(*unpacked);
    return std::nullopt;
  };

  std::optional<LocationSaveFile> staged = GetLocationSaveFileFromFolder(*unpacked);
  if (!staged) return refuse("The archive \"" + file.filename().string() + "\" holds no save");
  auto data = staged->GetLocationSaveData();
  if (!data) return refuse("");
  std::optional<fs::path> locationFolder = LocationFolder(data->LocationResourceID);
  if (!locationFolder) return refuse("");
  if (engine::Status made = files::MakeDirs(*locationFolder); !made)
    return refuse("Cannot import the archive: " + made.error());
  std::optional<fs::path> target = saves::DirectChild(*locationFolder, saveFolderName);
  if (!target)
    return refuse("Refused the archive \"" + file.filename().string() + "\": its save cannot be placed in its location");

  // A save of the same name is replaced in one step, so that whatever happens the folder holds
  // either the old save or the new one.
  if (files::Exists(*target)) {
    // The save it replaces stays as the imported save's backup.
    if (std::optional<LocationSaveFile> replaced = GetLocationSaveFileFromFolder(*target)) {
      // The backup is put into the staging folder, not the target: the swap replaces the target as
      // a whole, and a backup written there would go with it. If this copy fails, the old save has
      // not been touched.
      if (engine::Status kept = saves::KeepPreviousGeneration(replaced->SaveFile(), *unpacked / saves::kBackupFileName); !kept)
        return refuse("Cannot import the archive: the save it replaces cannot be kept: " + kept.error());
    }
    if (engine::Status replaced = saves::ReplaceFolder(_savesRoot, *unpacked, *target); !replaced)
      return refuse("Cannot replace the save: " + replaced.error());
  } else if (engine::Status moved = files::MoveFolder(*unpacked, *target); !moved) {
    return refuse("Cannot import the archive: " + moved.error());
  }
  // Read again from the target, because the paths in the staged result point into a folder that
  // has been moved away.
  return GetLocationSaveFileFromFolder(*target);
}

// Goes through CreateLocationSaveFile, so the name checks and the backup of a replaced save apply
// here too. No preview comes with a single file.
std::optional<LocationSaveFile> FileManagementService::ImportSingleSaveFile(const fs::path& file) {
  auto data = saves::ReadSaveFile(file);
  if (!data) {
    Warn("Cannot import the save: " + data.error());
    return std::nullopt;
  }
  // The file's name wins over the name in the record, so a renamed file is imported under its new
  // name. A record marked as an autosave still goes to the autosave folder.
  const std::string name = RemoveAll(file.filename().string(), saves::kSaveFileExtension);
  if (name != data->SaveName) data->SaveName = name;
  return CreateLocationSaveFile(*data, nullptr);
}

// The save extension is tested first, so a path containing both extensions is read as a single
// save. A path with neither is ignored without a log line. FindSaveReplacedByImport repeats this
// order and must stay in step.
std::optional<LocationSaveFile> FileManagementService::ImportPickedFile(const std::string& path) {
  if (Contains(path, saves::kSaveFileExtension)) return ImportSingleSaveFile(path);
  if (Contains(path, saves::kPackageExtension)) return ImportLocationSaveFileFromZip(path);
  return std::nullopt;
}

std::optional<LocationSaveFile> FileManagementService::ImportLocationSaveFileByPicker() {
  // The answer may come during the call (then the import is this call's result) or later.
  auto result = std::make_shared<std::optional<LocationSaveFile>>();
  // Both values are shared with the callback because it may run after this function's locals are
  // gone. The callback also holds a plain this, so the service has to outlive the picker's answer.
  auto callReturned = std::make_shared<bool>(false);
  PickFileToImport([this, result, callReturned](std::optional<std::string> picked) {
    if (!picked) return;
    std::optional<LocationSaveFile> imported = ImportPickedFile(*picked);
    // A late answer still imports the file, but its result has no one left to receive it.
    if (!*callReturned) *result = std::move(imported);
  });
  *callReturned = true;
  // Empty may mean that nothing was picked, that the import failed, or that the answer is still to
  // come.
  return std::move(*result);
}

// Without a picker, or with a busy one, the callback is answered with nothing during this very
// call, so callers must be ready for it before they call.
void FileManagementService::PickFileToImport(std::function<void(std::optional<std::string>)> picked) {
  if (!_picker) {
    Warn("This platform has no file picker: nothing to import");
    picked(std::nullopt);
    return;
  }
  if (_picker->IsBusy()) {
    picked(std::nullopt);
    return;
  }
  _picker->PickFile({"image/png", "application/zip"}, std::move(picked));
}

// Imports nothing; it predicts the target folder by the same rules as the two import methods. A
// change to how either of them names or places a save has to be made here as well, or the answer
// will be about the wrong folder.
std::optional<LocationSaveFile> FileManagementService::FindSaveReplacedByImport(const std::string& path) {
  // Where the import would put the save: the location its record names, under the folder name
  // the import gives it (the archive's name, or the save file's name).
  std::optional<LocationSaveData> record;
  std::string folderName;
  if (Contains(path, saves::kSaveFileExtension)) {
    auto read = saves::ReadSaveFile(path);
    if (!read) return std::nullopt;
    record = std::move(read).value();
    // Mirrors CreateLocationSaveFile, which puts an autosave under the fixed name whatever its
    // file is called.
    folderName = record->IsAutosave ? std::string(saves::kAutosaveName)
                                    : RemoveAll(fs::path(path).filename().string(), saves::kSaveFileExtension);
  } else if (Contains(path, saves::kPackageExtension)) {
    folderName = fs::path(path).stem().string();
    // The record is inside the archive: it is unpacked aside, read and let go.
    auto unpacked = engine::ExtractZipToStaging(path, _savesRoot, saves::kSaveArchiveLimits);
    if (!unpacked) return std::nullopt;
    // An archive without a readable save leaves the record empty; the staging folder is deleted in
    // either case before the result is judged.
    if (std::optional<LocationSaveFile> staged = GetLocationSaveFileFromFolder(*unpacked)) {
      if (auto read = staged->GetLocationSaveData()) record = std::move(read).value();
    }
    (void)files::DeleteFolder(*unpacked);
  }
  if (!record) return std::nullopt;
  // Uses DirectChild directly instead of LocationFolder, so a mere question logs no refusal.
  std::optional<fs::path> locationFolder = saves::DirectChild(_savesRoot, record->LocationResourceID);
  std::optional<fs::path> target = locationFolder ? saves::DirectChild(*locationFolder, folderName) : std::nullopt;
  if (!target || !files::Exists(*target)) return std::nullopt;
  return GetLocationSaveFileFromFolder(*target);
}

// The archive is built in the saves root under the save's folder name, which is also the name an
// import would take from it. It lives only until the picker's callback deletes it.
void FileManagementService::ExportLocationSaveFile(const LocationSaveFile& save) {
  if (!_picker) {
    Warn("This platform has no file picker: nothing exported");
    return;
  }
  if (_picker->IsBusy()) return;
  const std::string folderName = save.Directory().filename().string();
  std::optional<fs::path> archive = saves::DirectChild(_savesRoot, folderName + saves::kPackageExtension);
  if (!archive) {
    Warn("Cannot export the save \"" + folderName + "\": its archive name is not a plain file name");
    return;
  }
  // An archive left under this name by an earlier export is removed before the new one is written;
  // if it cannot be deleted, the export stops.
  if (files::Exists(*archive)) {
    if (engine::Status deleted = files::DeleteFile(*archive); !deleted) {
      Warn("Cannot export the save: " + deleted.error());
      return;
    }
  }
  if (engine::Status zipped = engine::ExportFolderToZip(save.Directory(), *archive); !zipped) {
    Warn("Cannot export the save: " + zipped.error());
    return;
  }
  // The callback takes its own copy of the path, since the local optional is gone if the picker
  // answers later, and it does not need the service itself.
  _picker->ExportFile(archive->string(), [path = *archive](bool) {
    // The archive was only the picker's copy; it goes whatever the outcome.
    if (engine::Status deleted = files::DeleteFile(path); !deleted) Warn("Cannot delete the export: " + deleted.error());
  });
}

}  // namespace bonebox
