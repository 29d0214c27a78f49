/*
 * Finds and adds files under one root, checking names before touching the disk and holding both
 * directions to the same size cap. The Object that Find returns starts out as Missing, so its
 * early returns after the name check report just that. Publish returns text only when it fails.
 */
#include "tools/workshop-server/FileStore.h"

#include <system_error>

#include "tools/workshop-server/Names.h"

namespace workshop {

namespace fs = std::filesystem;

FileStore::FileStore(fs::path root, std::uint64_t maxFileBytes) : _root(std::move(root)), _maxFileBytes(maxFileBytes) {}

FileStore::Object FileStore::Find(const std::string& bucket, const std::string& path) const {
  Object object;
  if (!IsPlainName(bucket) || !IsPlainPath(path)) {
    object.lookup = Lookup::Invalid;
    return object;
  }
  object.file = _root / bucket / path;
  // Every part on the way must be a real folder or file, never a link out of the root.
  std::error_code ec;
  fs::path step = _root;
  // For main and link/x this tests root/main, then root/main/link, and stops there. symlink_status
  // looks at the link itself, where status would follow it.
  for (const fs::path& part : fs::path(bucket) / path) {
    step /= part;
    if (fs::is_symlink(fs::symlink_status(step, ec))) return object;
  }
  const fs::file_status status = fs::symlink_status(object.file, ec);
  if (ec || !fs::is_regular_file(status)) return object;
  object.size = fs::file_size(object.file, ec);
  if (ec) return object;
  // The cap itself still fits: with a cap of 8, 8 bytes are Found and 9 are TooLarge.
  object.lookup = object.size > _maxFileBytes ? Lookup::TooLarge : Lookup::Found;
  return object;
}

std::optional<std::string> FileStore::Publish(const std::string& bucket, const std::string& path,
                                              const fs::path& source) const {
  if (!IsPlainName(bucket) || !IsPlainPath(path)) return "\"" + bucket + "/" + path + "\" is not a plain bucket and path";
  std::error_code ec;
  const std::uint64_t size = fs::file_size(source, ec);
  if (ec) return "cannot read \"" + source.string() + "\": " + ec.message();
  if (size > _maxFileBytes) return "\"" + source.string() + "\" is larger than the file cap";
  const fs::path target = _root / bucket / path;
  // An existing object counts as success and keeps its content, so publishing the same folder
  // again changes nothing.
  if (fs::exists(target, ec)) return std::nullopt;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return "cannot make \"" + target.parent_path().string() + "\": " + ec.message();
  fs::copy_file(source, target, ec);
  if (ec) return "cannot copy \"" + source.string() + "\": " + ec.message();
  return std::nullopt;
}

}  // namespace workshop
