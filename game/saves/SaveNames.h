#pragma once
// The fixed names of the save folders (their limits are in SaveLimits.h).

namespace bonebox::saves {

inline constexpr const char* kSavesFolder = "SAVES";
inline constexpr const char* kSaveFileExtension = ".tvsave.png";
inline constexpr const char* kPreviewExtension = ".png";
inline constexpr const char* kPackageExtension = ".zip";
inline constexpr const char* kAutosaveName = "AUTOSAVE";
inline constexpr const char* kPreviewName = "big_preview";
// Reserved for a small preview; no file of this name is written.
inline constexpr const char* kSmallPreviewName = "small_preview";
inline constexpr const char* kPreviewFileName = "big_preview.png";
// The previous generation of the save in the same folder, read when the save file is damaged. Its
// name does not hold the save extension, so a folder's listing never takes it for the save.
inline constexpr const char* kBackupFileName = "previous_save.bak";

// The size of the preview image written beside a named save.
inline constexpr int kPreviewWidth = 1024;
inline constexpr int kPreviewHeight = 576;

}  // namespace bonebox::saves
