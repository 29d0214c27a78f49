/*
 * Packs the files of one folder into a zip archive, unpacks such an archive into a fresh staging
 * folder, and lists entry names. Import works in two passes: CheckedEntries judges the names,
 * types and declared sizes before anything is written, then ExtractEntry writes the files while
 * counting the real bytes against the same limits. Export builds the archive under a temporary
 * name and renames it into place only once it is complete and flushed. A failed import removes its
 * staging folder, and a failed build removes its temporary file.
 */
#include "engine/platform/Zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/Files.h"
#include "engine/platform/PosixIo.h"

namespace engine {

namespace fs = std::filesystem;
using posix::ErrnoText;
using posix::Quote;

namespace {

// Discarding closes an archive without writing pending changes, so an early return during export
// does not produce a file. For an archive that was only read it is a plain close.
struct ZipDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscarder>;

// For calls that report a bare code instead of leaving the error in an archive. The text is copied
// before zip_error_fini, which may free the string behind it.
std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Entry names come from outside: control characters are masked before they reach a log line.
std::string Printable(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return "'" + text + "'";
}

// The archive is opened through our own descriptor so that a link at its path is not followed.
Result<ZipHandle> OpenForReading(const fs::path& zipFile) {
  Result<posix::UniqueFd> fd = posix::OpenRegularForRead(zipFile);
  if (!fd) return Error{fd.error()};
  int code = 0;
  // ZIP_CHECKCONS asks libzip for stricter consistency checks while opening. If this fails, the
  // descriptor is still ours and fd closes it on return.
  zip_t* archive = zip_fdopen(fd->Get(), ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    // libzip's own words for this case ("File already exists") would puzzle a player.
    std::string reason = code == ZIP_ER_EXISTS ? "it holds two entries of the same name" : ZipErrorText(code);
    return Error{fmt::format("cannot open archive {}: {}", Quote(zipFile), reason)};
  }
  // Without the release the descriptor would be closed a second time when fd goes out of scope.
  fd->Release();  // the archive owns it now
  return ZipHandle(archive);
}

// The index stays usable because the archive is not changed between the check and the extraction.
// declaredSize is empty when the archive states no size, and then the comparison after extraction
// is skipped.
struct Entry {
  zip_uint64_t index;
  std::string name;
  std::optional<zip_uint64_t> declaredSize;
};

// Why an entry may not be extracted, or nothing when it may.
std::optional<std::string> RefusalOf(zip_t* archive, zip_uint64_t index, std::string_view name) {
  // Tested first so that "saves/" is reported as a folder and not as something inside a
  // sub-folder. Both kinds of slash count as separators throughout, since archives made on Windows
  // may use either.
  if (name.ends_with('/') || name.ends_with('\\')) return "is a folder";
  // This catches "C:save" as well as "C:\save". The cast is needed because isalpha is undefined
  // for negative values, which a plain char may have.
  bool driveLetter = name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
  if (name.starts_with('/') || name.starts_with('\\') || driveLetter) return "has an absolute path";
  // Walks the name part by part. For "a/../b" the parts start at 0 and 2, and the second is "..",
  // so the name is refused; "a..b" is a single part and passes this test. The last part sets end
  // to the name's size, which puts start beyond it and ends the loop.
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return "leaves its folder";
    start = end + 1;
  }
  if (name.find_first_of("/\\") != std::string_view::npos) return "is inside a sub-folder";
  if (!files::IsValidName(name)) return "has an invalid name";

  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // The name says nothing about links, so the type has to come from the attributes the archive
  // stores.
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return "has unreadable attributes";
  if (attributes & 0x10) return "is a folder";  // the MS-DOS directory bit, set by most tools
  if (system == ZIP_OPSYS_UNIX) {
    // Unix tools keep the file mode in the upper 16 bits: a plain file with mode 0644 has 0x81A4
    // there. A type of 0 means that none was recorded, and such an entry is accepted.
    mode_t type = (attributes >> 16) & S_IFMT;
    if (type == S_IFLNK) return "is a symbolic link";
    if (type == S_IFDIR) return "is a folder";
    if (type != 0 && type != S_IFREG) return "is not a plain file";
  }
  return std::nullopt;
}

// Checks every entry from the archive's directory before anything is written.
Result<std::vector<Entry>> CheckedEntries(zip_t* archive, const fs::path& zipFile, const ZipLimits& limits) {
  zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) return Error{fmt::format("cannot import {}: {}", Quote(zipFile), zip_strerror(archive))};
  if (static_cast<zip_uint64_t>(count) > limits.maxEntries) {
    return Error{fmt::format("cannot import {}: it holds {} entries, more than the {} allowed", Quote(zipFile), count,
                             limits.maxEntries)};
  }
  std::vector<Entry> entries;
  std::set<std::string> seen;
  zip_uint64_t declaredTotal = 0;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip fills in only the fields it knows and flags them in valid, so a field is used only
    // after its flag is tested.
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      return Error{fmt::format("cannot import {}: entry {} is unreadable: {}", Quote(zipFile), index, zip_strerror(archive))};
    }
    std::string name = stat.name;
    if (std::optional<std::string> refusal = RefusalOf(archive, index, name)) {
      return Error{fmt::format("cannot import {}: entry {} {}", Quote(zipFile), Printable(name), *refusal)};
    }
    // insert reports false for a name already in the set. A second file of that name would
    // otherwise fail only during extraction, with part of the archive already written.
    if (!seen.insert(name).second) {
      return Error{fmt::format("cannot import {}: it holds two entries of the same name {}", Quote(zipFile), Printable(name))};
    }
    Entry entry{index, name, std::nullopt};
    if (stat.valid & ZIP_STAT_SIZE) {
      // The header may lie; this only refuses early what writing would refuse later.
      entry.declaredSize = stat.size;
      // Tested after each addition: with a total limit of 100, two entries of 60 are refused at
      // the second one.
      declaredTotal += stat.size;
      if (stat.size > limits.maxEntryBytes) {
        return Error{fmt::format("cannot import {}: entry {} is larger than {} bytes", Quote(zipFile), Printable(name),
                                 limits.maxEntryBytes)};
      }
      if (declaredTotal > limits.maxTotalBytes) {
        return Error{fmt::format("cannot import {}: its entries are larger than {} bytes in all", Quote(zipFile),
                                 limits.maxTotalBytes)};
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// A result of zip_fclose is lost here, which is fine on the error paths; ExtractEntry closes by
// hand when it needs that result.
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Writes one entry into `staging`, counting the bytes that really come out of the archive.
Status ExtractEntry(zip_t* archive, const Entry& entry, const fs::path& zipFile, const fs::path& staging,
                    const ZipLimits& limits, zip_uint64_t& totalWritten) {
  auto fail = [&](const std::string& reason) {
    return Error{fmt::format("cannot import {}: entry {} {}", Quote(zipFile), Printable(entry.name), reason)};
  };
  std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive, entry.index, 0));
  if (!in) return fail(fmt::format("cannot be read: {}", zip_strerror(archive)));

  fs::path target = staging / entry.name;
  // The name was checked to be a single component, so the target lies directly in staging. O_EXCL
  // makes the open fail instead of overwriting, for instance where the file system treats two
  // differently cased names as the same.
  posix::UniqueFd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!out.IsOpen()) return fail(fmt::format("cannot be written: {}", ErrnoText(errno)));

  zip_uint64_t written = 0;
  char buffer[64 * 1024];
  for (;;) {
    // Gives the number of unpacked bytes, 0 at the end and a negative number on an error.
    zip_int64_t got = zip_fread(in.get(), buffer, sizeof buffer);
    if (got < 0) return fail(fmt::format("is damaged: {}", zip_file_strerror(in.get())));
    if (got == 0) break;
    written += static_cast<zip_uint64_t>(got);
    totalWritten += static_cast<zip_uint64_t>(got);
    // Both limits are tested before the chunk is written, so the disk never receives more than
    // they allow. An entry that declares 10 bytes but unpacks to gigabytes stops at the first
    // chunk that crosses a limit.
    if (written > limits.maxEntryBytes) return fail(fmt::format("is larger than {} bytes", limits.maxEntryBytes));
    if (totalWritten > limits.maxTotalBytes) {
      return Error{fmt::format("cannot import {}: its entries are larger than {} bytes in all", Quote(zipFile),
                               limits.maxTotalBytes)};
    }
    if (Status status = posix::WriteAll(out.Get(), target, buffer, static_cast<std::size_t>(got)); !status) {
      return status;
    }
  }
  // zip_fclose frees the file whatever it returns, so the pointer is released first to avoid
  // closing it twice.
  if (int code = zip_fclose(in.release()); code != 0) return fail(fmt::format("is damaged: {}", ZipErrorText(code)));
  // Catches an entry that unpacked without an error but to a different length than its header
  // gave.
  if (entry.declaredSize && *entry.declaredSize != written) return fail("is damaged: its size does not match");
  // The content is flushed here, while the new names in the folder are flushed once by the caller
  // after the last entry.
  if (::fsync(out.Get()) != 0) return fail(fmt::format("cannot be written: {}", ErrnoText(errno)));
  return out.Close(target);
}

// An archive with no entries: the end-of-central-directory record alone. libzip writes no file
// at all for an empty archive.
constexpr std::uint8_t kEmptyArchive[22] = {'P', 'K', 5, 6};

}  // namespace

Status ExportFolderToZip(const fs::path& folder, const fs::path& zipFile) {
  Result<std::vector<std::string>> names = files::ListFiles(folder);
  if (!names) return Error{names.error()};
  std::error_code error;
  // symlink_status does not follow a link, so a link that points to a folder passes and the final
  // rename replaces the link itself. A missing target passes as well.
  if (fs::is_directory(fs::symlink_status(zipFile, error))) {
    return Error{fmt::format("cannot export to {}: it is a folder", Quote(zipFile))};
  }
  // Handled apart because libzip would leave no temporary file to flush and rename below.
  if (names->empty()) return files::WriteBytesAtomic(zipFile, kEmptyArchive);

  // Read through our own checks (no links, capped size) rather than letting libzip open paths.
  std::vector<std::vector<std::uint8_t>> contents;
  for (const std::string& name : *names) {
    // The cap is the default import limit for one entry, so a file too large to be imported again
    // by default is refused already here.
    Result<std::vector<std::uint8_t>> bytes = files::ReadBytes(folder / name, ZipLimits{}.maxEntryBytes);
    if (!bytes) return Error{fmt::format("cannot export {}: {}", Quote(folder), bytes.error())};
    contents.push_back(std::move(bytes).value());
  }

  // A name in the same folder keeps the rename within one file system, where it can replace the
  // target in one step.
  fs::path temp = posix::TempSibling(zipFile);
  auto failed = [&](const std::string& reason) {
    std::remove(temp.c_str());
    return Error{fmt::format("cannot export {} to {}: {}", Quote(folder), Quote(zipFile), reason)};
  };
  int code = 0;
  ZipHandle archive(zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
  if (!archive) return failed(ZipErrorText(code));
  for (std::size_t i = 0; i < names->size(); ++i) {
    // The last argument of 0 means libzip neither copies nor frees the buffer, and it reads it
    // only in zip_close. contents is therefore filled beforehand and declared before archive, so
    // it also outlives the handle.
    zip_source_t* source = zip_source_buffer(archive.get(), contents[i].data(), contents[i].size(), 0);
    if (source == nullptr) return failed(zip_strerror(archive.get()));
    zip_int64_t index = zip_file_add(archive.get(), (*names)[i].c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
      // Once added, the source belongs to the archive; only after a failed add is it still ours to
      // free.
      zip_source_free(source);
      return failed(zip_strerror(archive.get()));
    }
    // Marked as a plain file with ordinary permissions, whatever the source file had.
    zip_file_set_external_attributes(archive.get(), static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFREG | 0644) << 16);
  }
  // The entries are compressed and written here, so a full disk shows up at this point. After a
  // failure the archive still exists: its message can be read and the handle discards it.
  if (zip_close(archive.get()) != 0) return failed(zip_strerror(archive.get()));
  archive.release();  // zip_close freed it

  // libzip gives no access to its own descriptor, so the finished file is opened again to flush
  // it. This has to happen before the rename, or a crash could leave the final name on incomplete
  // content.
  posix::UniqueFd written(::open(temp.c_str(), O_RDONLY | O_CLOEXEC));
  if (!written.IsOpen() || ::fsync(written.Get()) != 0) return failed(ErrnoText(errno));
  written = posix::UniqueFd();
  // Replaces an earlier archive in one step, so a reader sees either the old file or the new one.
  if (::rename(temp.c_str(), zipFile.c_str()) != 0) return failed(ErrnoText(errno));
  return posix::SyncFolder(posix::FolderOf(zipFile));
}

// On success the folder belongs to the caller, who has to move or delete it.
Result<fs::path> ExtractZipToStaging(const fs::path& zipFile, const fs::path& stagingParent, const ZipLimits& limits) {
  Result<ZipHandle> archive = OpenForReading(zipFile);
  if (!archive) return Error{archive.error()};
  // An archive that breaks a rule is turned away here, before a staging folder exists.
  Result<std::vector<Entry>> entries = CheckedEntries(archive->get(), zipFile, limits);
  if (!entries) return Error{entries.error()};

  if (Status made = files::MakeDirs(stagingParent); !made) return Error{made.error()};
  // mkdtemp creates a folder no one else has, so extraction cannot meet anything existing.
  std::string pattern = (stagingParent / "staging-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    return Error{fmt::format("cannot import {}: cannot create a staging folder in {}: {}", Quote(zipFile),
                             Quote(stagingParent), ErrnoText(errno))};
  }
  fs::path staging = pattern;

  Status status;
  // One running total shared by the entries, so many small files cannot together pass the overall
  // limit.
  zip_uint64_t totalWritten = 0;
  for (const Entry& entry : *entries) {
    status = ExtractEntry(archive->get(), entry, zipFile, staging, limits, totalWritten);
    if (!status) break;
  }
  if (status) status = posix::SyncFolder(staging);
  if (!status) {
    std::error_code ignored;
    // The error_code form does not throw, so a failed clean-up cannot hide the error that led
    // here.
    fs::remove_all(staging, ignored);
    return Error{status.error()};
  }
  return staging;
}

// The names come back as the archive holds them, without the checks and masking used for import,
// so "../x" would be listed too. They are not fit to be used as paths.
Result<std::vector<std::string>> ListZipEntries(const fs::path& zipFile) {
  Result<ZipHandle> archive = OpenForReading(zipFile);
  if (!archive) return Error{archive.error()};
  zip_int64_t count = zip_get_num_entries(archive->get(), 0);
  if (count < 0) return Error{fmt::format("cannot read archive {}: {}", Quote(zipFile), zip_strerror(archive->get()))};
  std::vector<std::string> names;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    const char* name = zip_get_name(archive->get(), index, 0);
    if (name == nullptr) {
      return Error{fmt::format("cannot read archive {}: {}", Quote(zipFile), zip_strerror(archive->get()))};
    }
    names.emplace_back(name);
  }
  return names;
}

}  // namespace engine
