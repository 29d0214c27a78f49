#pragma once
// The limits a save must stay within before anything is built from it. Saves come from imported
// archives and downloads as well as from this game, so a file could otherwise make the game
// spend gigabytes on a few kilobytes of zip. Every cap is far above what a played location
// reaches: a phone runs out of frame time long before a location holds this many things.
#include <cstddef>

#include "engine/platform/Zip.h"

namespace bonebox::saves {

// A save file or preview larger than these is refused rather than read into memory.
inline constexpr std::size_t kMaxSaveFileBytes = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxPreviewBytes = 16u * 1024u * 1024u;

// The save text: containers inside containers (a written save nests 6 deep), characters, props
// and vehicles together, welds and ropes, and JSON values of any kind in all.
inline constexpr int kMaxSaveNesting = 16;
inline constexpr std::size_t kMaxSavedEntities = 10000;
inline constexpr std::size_t kMaxSavedConnections = 20000;
inline constexpr std::size_t kMaxSaveJsonValues = 1000000;

// An imported archive: a save folder holds its save file, its preview and whatever else the
// player put there.
inline constexpr engine::ZipLimits kSaveArchiveLimits{
    .maxEntries = 64, .maxTotalBytes = 64ull * 1024 * 1024, .maxEntryBytes = kMaxSaveFileBytes};

}  // namespace bonebox::saves
