/*
 * Wraps POSIX descriptor calls so that failures come back as a Status or Result naming the path. A
 * reader opens with OpenRegularForRead and passes the descriptor to ReadAll. The other helpers
 * serve write-then-rename: pick a TempSibling name, fill it with WriteAll, rename it, then make
 * the rename durable with SyncFolder.
 */
#include "engine/platform/PosixIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace engine::posix {

namespace fs = std::filesystem;

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test a self-assignment would close the descriptor and then keep its number.
  if (this != &other) {
    if (_fd >= 0) ::close(_fd);
    _fd = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (_fd >= 0) ::close(_fd);
}

int UniqueFd::Release() {
  int fd = _fd;
  _fd = -1;
  return fd;
}

// Ownership is given up before close(), so the destructor cannot close the number again, even
// after a failure; by then it may belong to another file. An object that holds nothing reports
// success.
Status UniqueFd::Close(const fs::path& path) {
  int fd = Release();
  if (fd >= 0 && ::close(fd) != 0) {
    return Error{fmt::format("cannot finish writing {}: {}", Quote(path), ErrnoText(errno))};
  }
  return {};
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

Result<UniqueFd> OpenRegularForRead(const fs::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (!fd.IsOpen()) {
    int error = errno;
    // With O_NOFOLLOW a link as the last component makes open fail with ELOOP; links in the
    // folders above it are still followed.
    if (error == ELOOP) return Error{fmt::format("cannot read {}: it is a symbolic link", Quote(path))};
    return Error{fmt::format("cannot read {}: {}", Quote(path), ErrnoText(error))};
  }
  struct stat info {};
  // Asking the open descriptor rather than the path means the file checked is the one that will be
  // read.
  if (::fstat(fd.Get(), &info) != 0) {
    return Error{fmt::format("cannot read {}: {}", Quote(path), ErrnoText(errno))};
  }
  // O_NONBLOCK kept a FIFO from blocking the open; anything but a regular file is refused here.
  if (!S_ISREG(info.st_mode)) return Error{fmt::format("cannot read {}: not a regular file", Quote(path))};
  int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

template <class Buffer>
Status ReadAll(int fd, const fs::path& path, std::size_t maxBytes, Buffer& out) {
  out.clear();
  struct stat info {};
  // The reported size serves to refuse early and to reserve once; it is not relied on for the
  // limit.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
      return Error{fmt::format("cannot read {}: it is larger than {} bytes", Quote(path), maxBytes)};
    }
    out.reserve(static_cast<std::size_t>(info.st_size));
  }
  // The size is checked again while reading: the file may grow, or report no size at all.
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{fmt::format("cannot read {}: {}", Quote(path), ErrnoText(errno))};
    }
    if (got == 0) return {};
    // A file of exactly maxBytes passes: with a limit of 100, 100 bytes are read and 101 are
    // refused.
    if (out.size() + static_cast<std::size_t>(got) > maxBytes) {
      out.clear();
      return Error{fmt::format("cannot read {}: it is larger than {} bytes", Quote(path), maxBytes)};
    }
    out.insert(out.end(), buffer, buffer + got);
  }
}

// The template body is visible only here, so a further buffer type needs its own instantiation
// line.
template Status ReadAll(int, const fs::path&, std::size_t, std::string&);
template Status ReadAll(int, const fs::path&, std::size_t, std::vector<std::uint8_t>&);

// write() may take fewer bytes than asked, so the loop moves on by what was taken. A signal that
// interrupts it before any byte is written just means another try.
Status WriteAll(int fd, const fs::path& path, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Error{fmt::format("cannot write {}: {}", Quote(path), ErrnoText(errno))};
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return {};
}

Status SyncFolder(const fs::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen() || ::fsync(fd.Get()) != 0) {
    return Error{fmt::format("cannot flush folder {}: {}", Quote(folder), ErrnoText(errno))};
  }
  return {};
}

fs::path TempSibling(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  // Cut long names so that the temp name still fits the 255-byte limit of one component.
  std::string base = path.filename().string().substr(0, 200);
  // For "saves/slot.json" in process 1234 the first name is "saves/.slot.json.tmp-1234-0". The
  // atomic counter keeps threads apart, the process id keeps running processes apart.
  std::string name = fmt::format(".{}.tmp-{}-{}", base, ::getpid(), counter++);
  return FolderOf(path) / name;
}

std::optional<long> TempSiblingWriter(std::string_view fileName) {
  // Digits, a dash, digits, to the end of the name.
  auto number = [](std::string_view digits) -> std::optional<long> {
    long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first non-digit and accepts a minus sign, hence the tests on the end
    // position and the sign.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 0) return {};
    return value;
  };
  constexpr std::string_view kMarker = ".tmp-";
  // The last marker counts, since the original name may contain ".tmp-" itself. In
  // ".slot.json.tmp-1234-0" it is at 10, leaving "1234-0" and so 1234.
  const size_t marker = fileName.rfind(kMarker);
  // A marker before position 2 would leave no name between the leading dot and ".tmp-".
  if (fileName.size() < 2 || fileName[0] != '.' || marker == std::string_view::npos || marker < 2) return {};
  const std::string_view numbers = fileName.substr(marker + kMarker.size());
  const size_t dash = numbers.find('-');
  if (dash == std::string_view::npos || !number(numbers.substr(dash + 1))) return {};
  return number(numbers.substr(0, dash));
}

fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace engine::posix
