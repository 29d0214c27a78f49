#pragma once
// One save on disk: its save file, its preview when there is one, and its display name. It holds
// only paths; every read goes to the disk again, so a changed file is seen at once.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/platform/Png.h"
#include "game/saves/LocationSaveData.h"

namespace bonebox {

class LocationSaveFile {
 public:
  LocationSaveFile(std::filesystem::path saveFile, std::optional<std::filesystem::path> previewPicture);

  const std::filesystem::path& SaveFile() const { return _saveFile; }
  const std::optional<std::filesystem::path>& PreviewPicture() const { return _previewPicture; }
  // The save file's name with every ".tvsave.png" removed.
  const std::string& SaveName() const { return _saveName; }
  const std::filesystem::path& Directory() const { return _directory; }

  // Reads and parses the save file. When it is missing, unreadable or broken, the previous
  // generation kept beside it is read instead (logged); an error only when neither is readable.
  engine::Result<LocationSaveData> GetLocationSaveData() const;
  // None without a preview, or when the preview cannot be read or is not a PNG (logged).
  std::optional<engine::PixelImage> GetLocationPreviewTexture() const;
  // Deletes the save folder's files and then the folder; false (logged) when the folder holds a
  // sub-folder or a file cannot be removed. Sub-folders are never touched.
  bool Clear() const;

 private:
  std::filesystem::path _saveFile;
  std::optional<std::filesystem::path> _previewPicture;
  std::string _saveName;
  std::filesystem::path _directory;
};

// `name` with every occurrence of `part` removed.
std::string RemoveAll(std::string name, const std::string& part);

}  // namespace bonebox
