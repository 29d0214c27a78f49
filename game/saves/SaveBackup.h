#pragma once
// The previous generation of a save, kept beside it: a save file is only ever replaced after the
// whole save it replaces has been copied (atomically) to the backup, so a save damaged later (a
// truncated write from a full disk, a file edited by hand) still has its last good version.
#include <filesystem>

#include "engine/core/Result.h"
#include "game/saves/LocationSaveData.h"

namespace bonebox::saves {

// Before `saveFile` is replaced: copies it to `backup` when it holds a readable save. A missing
// save file needs no backup; a damaged one is not copied, so the backup keeps the last good one.
// An error only when a good save could not be copied.
engine::Status KeepPreviousGeneration(const std::filesystem::path& saveFile, const std::filesystem::path& backup);

// The save in `file`: read, size-checked and parsed; the error says what was wrong.
engine::Result<LocationSaveData> ReadSaveFile(const std::filesystem::path& file);

}  // namespace bonebox::saves
