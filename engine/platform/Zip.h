#pragma once
// Zip archives of a flat folder, for exporting and importing player data. Import treats the
// archive as hostile: every entry must be a plain file with a safe name, and the bytes
// actually written are counted against the limits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct ZipLimits {
  std::size_t maxEntries = 64;
  std::uint64_t maxTotalBytes = 256ull * 1024 * 1024;
  std::uint64_t maxEntryBytes = 128ull * 1024 * 1024;
};

// Stores the folder's regular files at the root of a new archive (sub-folders and links are
// left out). The archive is written under a temp name and renamed over `zipFile`.
Status ExportFolderToZip(const std::filesystem::path& folder, const std::filesystem::path& zipFile);

// Extracts every entry into a new, uniquely named folder under `stagingParent` (created if
// needed) and returns that folder. Refused: absolute or ".." names, names with '/' or '\\',
// directories, links and other special entries, duplicate or invalid names, more entries or
// bytes than the limits allow, and damaged data. On any failure nothing is left behind.
Result<std::filesystem::path> ExtractZipToStaging(const std::filesystem::path& zipFile,
                                                  const std::filesystem::path& stagingParent,
                                                  const ZipLimits& limits = {});

// Entry names in archive order.
Result<std::vector<std::string>> ListZipEntries(const std::filesystem::path& zipFile);

}  // namespace engine
