/*
 * Reads a save under a byte cap and parses it, and applies the same two checks to a save about to
 * be replaced to decide whether it may overwrite its backup.
 */
#include "game/saves/SaveBackup.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/saves/SaveLimits.h"

namespace bonebox::saves {

namespace files = engine::files;

engine::Result<LocationSaveData> ReadSaveFile(const std::filesystem::path& file) {
  auto text = files::ReadText(file, kMaxSaveFileBytes);
  if (!text) return engine::Error{text.error()};
  auto data = ParseLocationSaveData(*text);
  if (!data) return engine::Error{file.string() + ": " + data.error()};
  return data;
}

engine::Status KeepPreviousGeneration(const std::filesystem::path& saveFile, const std::filesystem::path& backup) {
  if (!files::Exists(saveFile)) return {};
  auto text = files::ReadText(saveFile, kMaxSaveFileBytes);
  // The text just parsed is the text written, so the backup gets exactly what was checked. A
  // failed write here is the one error this function returns.
  if (text && ParseLocationSaveData(*text)) return files::WriteTextAtomic(backup, *text);
  engine::log::Warning("[SAVES] The save being replaced is damaged (" +
                       (text ? saveFile.filename().string() : text.error()) + "): the backup keeps the save before it");
  return {};
}

}  // namespace bonebox::saves
