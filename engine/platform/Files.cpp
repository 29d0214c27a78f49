/*
 * Wraps POSIX and std::filesystem calls so that failures come back as Status or Result values
 * instead of exceptions. The public reads and writes are thin layers over ReadWhole and
 * WriteAtomic, and the two listings share ListEntries. Paths are mostly examined with
 * symlink_status, which looks at a link itself, before anything is changed. WriteAtomic works
 * through a temp file beside the target, and RemoveStaleTempFiles later recognises such files by
 * the process id in their names. Folder renames finish by syncing the parent folders.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/PosixIo.h"

namespace engine::files {

namespace fs = std::filesystem;
using posix::ErrnoText;
using posix::Quote;

namespace {

Result<std::vector<std::string>> ListEntries(const fs::path& dir, fs::file_type wanted) {
  // The listed folder itself may be reached through a link (a data folder moved to another
  // disk); links inside it are never reported.
  std::error_code error;
  fs::file_status status = fs::status(dir, error);
  if (!fs::exists(status)) return Error{fmt::format("cannot list {}: no such folder", Quote(dir))};
  if (!fs::is_directory(status)) return Error{fmt::format("cannot list {}: not a folder", Quote(dir))};

  std::vector<std::string> names;
  fs::directory_iterator it(dir, error);
  // A failed increment also turns the iterator into the end iterator, so the loop stops either way
  // and `error` tells the two cases apart below.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    // symlink_status reports a link as a link, so it matches neither wanted type; an entry whose
    // type cannot be read is skipped.
    if (it->symlink_status(typeError).type() == wanted && !typeError) names.push_back(it->path().filename().string());
  }
  // A listing that broke off halfway is thrown away, so a caller does not mistake part of a folder
  // for the whole.
  if (error) return Error{fmt::format("cannot list {}: {}", Quote(dir), error.message())};
  std::sort(names.begin(), names.end());
  return names;
}

// Buffer is std::string for ReadText and a byte vector for ReadBytes; the size limit is passed
// down to the read itself.
template <class Buffer>
Result<Buffer> ReadWhole(const fs::path& path, std::size_t maxBytes) {
  Result<posix::UniqueFd> fd = posix::OpenRegularForRead(path);
  if (!fd) return Error{fd.error()};
  Buffer content;
  if (Status read = posix::ReadAll(fd->Get(), path, maxBytes, content); !read) return Error{read.error()};
  return content;
}

Status WriteAtomic(const fs::path& path, const void* data, std::size_t size) {
  // A path such as "saves/" ends in a separator and has an empty file name.
  if (path.filename().empty()) return Error{fmt::format("cannot write {}: no file name", Quote(path))};
  std::error_code error;
  // A link to a folder is not refused here, since symlink_status does not follow it; the rename
  // below replaces the link.
  if (fs::is_directory(fs::symlink_status(path, error))) {
    return Error{fmt::format("cannot write {}: it is a folder", Quote(path))};
  }

  // The temp file is a sibling because rename() cannot cross file systems.
  fs::path temp = posix::TempSibling(path);
  // O_EXCL makes the open fail if the temp name is already taken, so another writer's file is not
  // overwritten.
  posix::UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.IsOpen()) return Error{fmt::format("cannot write {}: {}", Quote(path), ErrnoText(errno))};

  Status status = posix::WriteAll(fd.Get(), path, data, size);
  // The data must reach the disk before the rename; otherwise a power cut could leave the final
  // name pointing at an empty or partial file.
  if (status && ::fsync(fd.Get()) != 0) {
    status = Error{fmt::format("cannot write {}: {}", Quote(path), ErrnoText(errno))};
  }
  // The file is closed even when an earlier step failed, but the first error is the one kept.
  if (Status closed = fd.Close(path); status && !closed) status = closed;
  // rename() replaces a link at `path` rather than writing through it.
  if (status && ::rename(temp.c_str(), path.c_str()) != 0) {
    status = Error{fmt::format("cannot write {}: {}", Quote(path), ErrnoText(errno))};
  }
  if (!status) {
    ::unlink(temp.c_str());
    return status;
  }
  // The rename is a change to the folder, so the folder needs its own sync to make the new name
  // last through a power cut.
  return posix::SyncFolder(posix::FolderOf(path));
}

}  // namespace

Status MakeDirs(const fs::path& dir) {
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) return Error{fmt::format("cannot create folder {}: {}", Quote(dir), error.message())};
  // is_directory follows links here, so a link that leads to a folder is accepted.
  if (!fs::is_directory(dir, error)) {
    return Error{fmt::format("cannot create folder {}: something else is there", Quote(dir))};
  }
  return {};
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

Result<std::vector<std::string>> ListFiles(const fs::path& dir) { return ListEntries(dir, fs::file_type::regular); }

Result<std::vector<std::string>> ListFolders(const fs::path& dir) {
  return ListEntries(dir, fs::file_type::directory);
}

Result<std::string> ReadText(const fs::path& path, std::size_t maxBytes) {
  Result<std::string> text = ReadWhole<std::string>(path, maxBytes);
  // The three bytes are removed just once, at the very start; a file holding nothing else becomes
  // an empty string.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

Result<std::vector<std::uint8_t>> ReadBytes(const fs::path& path, std::size_t maxBytes) {
  return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes);
}

Status WriteTextAtomic(const fs::path& path, std::string_view text) {
  return WriteAtomic(path, text.data(), text.size());
}

Status WriteBytesAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
  return WriteAtomic(path, bytes.data(), bytes.size());
}

std::size_t RemoveStaleTempFiles(const fs::path& root) {
  // Deeper than anything the game writes; bounds the walk of a folder someone filled by hand.
  constexpr int kMaxDepth = 8;
  auto writerGone = [](long pid) {
    // Our own temp files belong to writes still running; EPERM means someone else's process.
    if (pid == static_cast<long>(::getpid())) return false;
    // Signal 0 sends nothing and just tests whether the process exists. Zero and negative ids are
    // settled before kill(), which would take them as process groups. If the system has given the
    // id to a new process, the file stays until that one is gone too.
    return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
  };
  std::size_t removed = 0;
  std::error_code error;
  // Unlike ListEntries, this does not accept a root that is itself a link.
  if (!fs::is_directory(fs::symlink_status(root, error))) return 0;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Entries directly in root have depth 0, so files at depth 8 are still examined but a folder
    // found there is not entered.
    if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
    std::error_code typeError;
    if (it->symlink_status(typeError).type() != fs::file_type::regular || typeError) continue;
    const std::optional<long> writer = posix::TempSiblingWriter(it->path().filename().string());
    if (!writer || !writerGone(*writer)) continue;
    // ENOENT means the file vanished in the meantime, which is as good as removing it and is
    // counted the same.
    if (::unlink(it->path().c_str()) != 0 && errno != ENOENT) {
      log::Warningf("Cannot remove the unfinished write {}: {}", Quote(it->path()), ErrnoText(errno));
      continue;
    }
    log::Infof("Removed {}, left by a write that did not finish", Quote(it->path()));
    ++removed;
  }
  // An error ends the walk early; the count still covers what was removed before it.
  if (error) log::Warningf("Cannot look for unfinished writes in {}: {}", Quote(root), error.message());
  return removed;
}

Status DeleteFile(const fs::path& path) {
  std::error_code error;
  fs::file_status status = fs::symlink_status(path, error);
  if (!fs::exists(status)) return Error{fmt::format("cannot delete {}: no such file", Quote(path))};
  if (fs::is_directory(status)) return Error{fmt::format("cannot delete {}: it is a folder", Quote(path))};
  if (::unlink(path.c_str()) != 0) return Error{fmt::format("cannot delete {}: {}", Quote(path), ErrnoText(errno))};
  return {};
}

Status DeleteFolder(const fs::path& path) {
  std::error_code error;
  fs::file_status status = fs::symlink_status(path, error);
  if (!fs::exists(status)) return Error{fmt::format("cannot delete folder {}: no such folder", Quote(path))};
  if (fs::is_symlink(status)) return Error{fmt::format("cannot delete folder {}: it is a symbolic link", Quote(path))};
  if (!fs::is_directory(status)) return Error{fmt::format("cannot delete folder {}: not a folder", Quote(path))};

  // Look at everything before removing anything, so a refused folder is left whole.
  std::vector<fs::path> files;
  fs::directory_iterator it(path, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    // A link to a folder does not count as a sub-folder; it is listed with the files and unlinked,
    // leaving its target alone.
    if (fs::is_directory(it->symlink_status(typeError))) {
      return Error{fmt::format("cannot delete folder {}: it holds the sub-folder '{}'", Quote(path),
                               it->path().filename().string())};
    }
    files.push_back(it->path());
  }
  if (error) return Error{fmt::format("cannot delete folder {}: {}", Quote(path), error.message())};

  for (const fs::path& file : files) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
      return Error{fmt::format("cannot delete {}: {}", Quote(file), ErrnoText(errno))};
    }
  }
  // rmdir() refuses a folder that is not empty, so a file added since the listing makes this fail
  // instead of being lost.
  if (::rmdir(path.c_str()) != 0) {
    return Error{fmt::format("cannot delete folder {}: {}", Quote(path), ErrnoText(errno))};
  }
  return {};
}

Status MoveFolder(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::file_status status = fs::symlink_status(from, error);
  if (!fs::exists(status)) return Error{fmt::format("cannot move {}: no such folder", Quote(from))};
  if (fs::is_symlink(status) || !fs::is_directory(status)) {
    return Error{fmt::format("cannot move {}: not a folder", Quote(from))};
  }
  // RENAME_NOREPLACE closes the gap between checking `to` and renaming onto it; a file system
  // without it gets the check and a plain rename.
  int moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (moved != 0 && errno == EINVAL) {
    if (Exists(to)) {
      // Set by hand so that the fallback reports an existing target through the same branch as
      // RENAME_NOREPLACE does.
      errno = EEXIST;
    } else {
      moved = ::rename(from.c_str(), to.c_str());
    }
  }
  if (moved != 0) {
    // Saved at once, because the formatting calls below may change errno.
    int reason = errno;
    if (reason == EEXIST) return Error{fmt::format("cannot move {} to {}: the target exists", Quote(from), Quote(to))};
    if (reason == EXDEV) {
      return Error{fmt::format("cannot move {} to {}: they are on different disks", Quote(from), Quote(to))};
    }
    return Error{fmt::format("cannot move {} to {}: {}", Quote(from), Quote(to), ErrnoText(reason))};
  }
  // The folder that gains the name is synced before the one that loses it, so the loss of the old
  // name is not forced to disk first.
  if (Status synced = posix::SyncFolder(posix::FolderOf(to)); !synced) return synced;
  return posix::SyncFolder(posix::FolderOf(from));
}

Result<FolderExchange> ExchangeFolders(const fs::path& a, const fs::path& b) {
  // Both names are checked up front because RENAME_EXCHANGE would swap files and links just as
  // readily as folders.
  for (const fs::path& folder : {a, b}) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(folder, error);
    if (!fs::exists(status)) return Error{fmt::format("cannot swap {}: no such folder", Quote(folder))};
    if (fs::is_symlink(status) || !fs::is_directory(status)) {
      return Error{fmt::format("cannot swap {}: not a folder", Quote(folder))};
    }
  }
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0) {
    const int reason = errno;
    // A file system without the exchange refuses it before touching either name.
    if (reason == EINVAL || reason == ENOSYS || reason == EOPNOTSUPP) return FolderExchange::Unsupported;
    return Error{fmt::format("cannot swap {} and {}: {}", Quote(a), Quote(b), ErrnoText(reason))};
  }
  for (const fs::path& folder : {posix::FolderOf(a), posix::FolderOf(b)}) {
    if (Status synced = posix::SyncFolder(folder); !synced) log::Warningf("A swap may not be on disk yet: {}", synced.error());
  }
  return FolderExchange::Exchanged;
}

bool IsValidName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
  // end before it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool IsPlainRelativePath(std::string_view path) {
  while (true) {
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole remainder. "a/b.txt" checks "a" and then "b.txt";
    // "a/" checks "a" and then an empty name, which is refused.
    if (!IsValidName(path.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

bool IsInside(const fs::path& root, const fs::path& path) {
  // weakly_canonical resolves the part that exists on disk as the system would (a link, then
  // ".." from where the link leads) and only then normalises the rest. Normalising first
  // would turn "root/link/../x" into "root/x" although the system opens the link's parent.
  auto resolve = [](const fs::path& p, fs::path& out) {
    std::error_code error;
    // Made absolute first, since weakly_canonical can leave a relative path relative when its
    // first part does not exist.
    fs::path absolute = fs::absolute(p, error);
    if (error) return false;
    out = fs::weakly_canonical(absolute, error).lexically_normal();
    return !error;
  };
  fs::path resolvedRoot, resolvedPath;
  // A path that cannot be resolved counts as outside.
  if (!resolve(root, resolvedRoot) || !resolve(path, resolvedPath)) return false;

  // Compare component by component; a trailing separator shows up as an empty last component.
  auto components = [](const fs::path& p) {
    std::vector<fs::path> parts;
    for (const fs::path& part : p) {
      if (!part.empty()) parts.push_back(part);
    }
    return parts;
  };
  std::vector<fs::path> rootParts = components(resolvedRoot);
  std::vector<fs::path> pathParts = components(resolvedPath);
  // Equal length could at best be the root itself, which is not inside. The check also keeps
  // std::equal from reading past the end of pathParts.
  if (pathParts.size() <= rootParts.size()) return false;
  // Whole components are compared, so with root /data/save the path /data/save2/x is outside
  // although the root's text is a prefix of it.
  return std::equal(rootParts.begin(), rootParts.end(), pathParts.begin());
}

}  // namespace engine::files
