#pragma once
// The fixed names and limits of the save folders.
#include <cstddef>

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

// A save file or preview larger than these is refused rather than read into memory.
inline constexpr std::size_t kMaxSaveFileBytes = 32u * 1024u * 1024u;
inline constexpr std::size_t kMaxPreviewBytes = 16u * 1024u * 1024u;

// The size of the preview image written beside a named save.
inline constexpr int kPreviewWidth = 1024;
inline constexpr int kPreviewHeight = 576;

}  // namespace bonebox::saves
