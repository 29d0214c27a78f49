/*
 * Answers download-address and whole-object requests from files on disk. Each request copies its
 * arguments into a piece of work that runs when the main-thread queue is drained. That work turns
 * the reference into a file path, checks that a regular file is there and takes its size, then
 * gives the address or the bytes. Problems found along the way are thrown as StorageError, whose
 * code tells a bad reference from an absent object, an oversized one or a failed read.
 */
#include "engine/online/LocalCloudFileStorage.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/online/AnswerLater.h"
#include "engine/platform/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The object's file, or an InvalidReference error for a reference that names no place inside a
// location folder.
fs::path ObjectFile(const fs::path& root, const StorageReference& reference) {
  auto invalid = [&reference](const std::string& why) {
    return StorageError(StorageErrorCode::InvalidReference, "\"" + reference.ToString() + "\" " + why);
  };
  const std::string_view scheme = LocalCloudFileStorage::kScheme;
  if (!reference.location().starts_with(scheme)) throw invalid("is not in a local storage location");
  const std::string name = reference.location().substr(scheme.size());
  // Both checks must come before the join below: the path operator / drops its left side when the
  // right side is absolute, and ".." parts would climb out of the folder.
  if (!files::IsValidName(name)) throw invalid("names no storage location folder");
  if (!files::IsPlainRelativePath(reference.path())) throw invalid("is not a path of plain names");
  return root / name / reference.path();
}

// Doubles as the existence check: a missing file, a folder or a symbolic link counts as no object.
// symlink_status looks at the link itself, where status would follow it to its target.
std::uint64_t ObjectSize(const fs::path& file, const StorageReference& reference) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (ec || !fs::is_regular_file(status))
    throw StorageError(StorageErrorCode::ObjectNotFound, "No object at \"" + reference.ToString() + "\"");
  // The file can vanish or become unreadable after the check above, so a failure here is reported
  // as Unavailable.
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) throw StorageError(StorageErrorCode::Unavailable, "Cannot read \"" + reference.ToString() + "\": " + ec.message());
  return size;
}

}  // namespace

LocalCloudFileStorage::LocalCloudFileStorage(fs::path root, MainThreadQueue& queue)
    : _root(std::move(root)), _queue(queue) {}

Task<std::string> LocalCloudFileStorage::GetDownloadUrl(const StorageReference& reference) {
  // The work runs after this call has returned, so it holds its own copies of the root and the
  // reference.
  return detail::AnswerLater<std::string>(_queue, [root = _root, reference] {
    const fs::path file = ObjectFile(root, reference);
    // Called only for its exception when the object is absent; the size is not used.
    ObjectSize(file, reference);
    return "file://" + fs::absolute(file).string();
  });
}

Task<std::vector<std::uint8_t>> LocalCloudFileStorage::GetBytes(const StorageReference& reference,
                                                                std::uint64_t maxBytes, ByteProgress progress) {
  return detail::AnswerLater<std::vector<std::uint8_t>>(_queue, [root = _root, reference, maxBytes,
                                                                 progress = std::move(progress)] {
    const fs::path file = ObjectFile(root, reference);
    const std::uint64_t size = ObjectSize(file, reference);
    // An object of exactly maxBytes is still allowed.
    if (size > maxBytes)
      throw StorageError(StorageErrorCode::SizeLimitExceeded, "\"" + reference.ToString() + "\" is " +
                                                                  std::to_string(size) + " bytes, more than the " +
                                                                  std::to_string(maxBytes) + " allowed");
    // maxBytes has 64 bits, but size_t may have fewer; without this the cast below could cut a
    // huge limit down to a small one.
    const std::uint64_t cap = std::min<std::uint64_t>(maxBytes, std::numeric_limits<std::size_t>::max());
    auto bytes = files::ReadBytes(file, static_cast<std::size_t>(cap));
    if (!bytes) throw StorageError(StorageErrorCode::Unavailable, bytes.error());
    // The file is read in one go, so progress is reported once, already complete, and only after a
    // successful read.
    if (progress) progress(bytes->size(), bytes->size());
    return std::move(bytes).value();
  });
}

}  // namespace engine
