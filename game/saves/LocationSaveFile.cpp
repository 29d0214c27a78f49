/*
 * Ties the paths of one save on disk to reading and deleting it. The constructor only derives the
 * name and folder from the save file's path; the getters then load the save, with its backup as a
 * second try, or decode the preview, and Clear removes the folder. Failures are logged here and
 * also shown in the return value.
 */
#include "game/saves/LocationSaveFile.h"

#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/saves/SaveBackup.h"
#include "game/saves/SaveLimits.h"
#include "game/saves/SaveNames.h"

namespace bonebox {

std::string RemoveAll(std::string name, const std::string& part) {
  // An empty part is found at every position and erases nothing, so the loop below would never
  // end.
  if (part.empty()) return name;
  for (std::size_t at = name.find(part); at != std::string::npos; at = name.find(part, at)) name.erase(at, part.size());
  return name;
}

// The name and folder are computed from _saveFile, because the parameter has been moved from by
// then; this relies on _saveFile being declared before them in the class.
LocationSaveFile::LocationSaveFile(std::filesystem::path saveFile, std::optional<std::filesystem::path> previewPicture)
    : _saveFile(std::move(saveFile)),
      _previewPicture(std::move(previewPicture)),
      _saveName(RemoveAll(_saveFile.filename().string(), saves::kSaveFileExtension)),
      _directory(_saveFile.parent_path()) {}

engine::Result<LocationSaveData> LocationSaveFile::GetLocationSaveData() const {
  auto data = saves::ReadSaveFile(_saveFile);
  if (data) return data;
  const std::string message = "cannot read the save " + _saveName + ": " + data.error();
  // A damaged save falls back to the generation before it, kept beside it when it was replaced.
  const std::filesystem::path backup = _directory / saves::kBackupFileName;
  if (engine::files::Exists(backup)) {
    if (auto previous = saves::ReadSaveFile(backup)) {
      engine::log::Warning("[SAVES] " + message + "; the previous save is loaded instead");
      return previous;
    } else {
      engine::log::Error("[SAVES] " + message + "; its backup is damaged too: " + previous.error());
      // The caller gets the main file's error; the backup's own goes only to the log.
      return engine::Error{message};
    }
  }
  engine::log::Error("[SAVES] " + message);
  return engine::Error{message};
}

std::optional<engine::PixelImage> LocationSaveFile::GetLocationPreviewTexture() const {
  if (!_previewPicture) return std::nullopt;
  auto bytes = engine::files::ReadBytes(*_previewPicture, saves::kMaxPreviewBytes);
  if (!bytes) {
    engine::log::Error("[SAVES] Cannot read the preview: " + bytes.error());
    return std::nullopt;
  }
  auto image = engine::DecodePng(*bytes);
  if (!image) {
    engine::log::Error("[SAVES] The preview " + _previewPicture->string() + " is not a usable PNG: " + image.error());
    return std::nullopt;
  }
  return std::move(image).value();
}

bool LocationSaveFile::Clear() const {
  engine::Status deleted = engine::files::DeleteFolder(_directory);
  if (!deleted) engine::log::Error("[SAVES] Cannot delete the save: " + deleted.error());
  return deleted.ok();
}

}  // namespace bonebox
