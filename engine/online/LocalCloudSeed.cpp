/*
 * Fills a missing root folder from a seed folder, or makes it empty when there is no seed. The
 * copy is built beside the root and renamed into place as the last step, so the root's existence
 * alone marks seeding as done.
 */
#include "engine/online/LocalCloudSeed.h"

#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/PosixIo.h"

namespace engine {

namespace fs = std::filesystem;

Status SeedLocalCloud(const fs::path& root, const fs::path& seed) {
  if (files::Exists(root)) return {};
  if (Status made = files::MakeDirs(root.parent_path()); !made) return made;
  std::error_code ec;
  if (!fs::is_directory(seed, ec)) return files::MakeDirs(root);

  // A sibling shares the root's parent folder, so the rename need not move data across file
  // systems.
  const fs::path staging = posix::TempSibling(root);
  fs::copy(seed, staging, fs::copy_options::recursive | fs::copy_options::skip_symlinks, ec);
  if (!ec) fs::rename(staging, root, ec);
  if (ec) {
    // The cleanup gets its own error code, so that ec still holds the first failure for the
    // message below.
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return Error{"Cannot seed " + posix::Quote(root) + " from " + posix::Quote(seed) + ": " + ec.message()};
  }
  return {};
}

}  // namespace engine
