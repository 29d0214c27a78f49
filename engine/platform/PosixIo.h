#pragma once
// Small POSIX helpers shared by the file, zip and image code: they need flags (O_NOFOLLOW,
// O_EXCL) and fsync, which std::filesystem and iostreams do not offer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine::posix {

// Owns a file descriptor and closes it once.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : _fd(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : _fd(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return _fd; }
  bool IsOpen() const { return _fd >= 0; }
  // Gives up ownership without closing.
  int Release();
  // Closes now and reports the error close() can return (a late write failure).
  Status Close(const std::filesystem::path& path);

 private:
  int _fd = -1;
};

// "No such file or directory" for ENOENT, and so on.
std::string ErrnoText(int error);

// "'<path>'" quoted for messages.
std::string Quote(const std::filesystem::path& path);

// Opens an existing regular file for reading without following a symlink at its last component.
Result<UniqueFd> OpenRegularForRead(const std::filesystem::path& path);

// Reads the whole file, refusing it when it holds more than maxBytes. Buffer is std::string or
// std::vector<std::uint8_t>.
template <class Buffer>
Status ReadAll(int fd, const std::filesystem::path& path, std::size_t maxBytes, Buffer& out);

Status WriteAll(int fd, const std::filesystem::path& path, const void* data, std::size_t size);

// Makes a rename or creation inside `folder` durable.
Status SyncFolder(const std::filesystem::path& folder);

// A name beside `path`, hidden and unique to this process and call, for write-then-rename:
// ".<name>.tmp-<pid>-<n>".
std::filesystem::path TempSibling(const std::filesystem::path& path);
// The process that made `fileName` with TempSibling, or nothing when it is no such name.
std::optional<long> TempSiblingWriter(std::string_view fileName);

// The folder a path lives in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& path);

}  // namespace engine::posix
