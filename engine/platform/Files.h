#pragma once
// File operations for the player's data. Every write the player cares about is atomic (temp
// file, fsync, rename, fsync of the folder); a symbolic link at the named path is never
// followed; every failure comes back as an Error naming the path and the reason.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::files {

inline constexpr std::size_t kDefaultMaxReadBytes = 64u * 1024u * 1024u;

// mkdir -p; succeeds when the folder already exists.
Status MakeDirs(const std::filesystem::path& dir);
// True for anything at the path, a dangling symbolic link included.
bool Exists(const std::filesystem::path& path);

// Names of the regular files (or of the folders) directly inside `dir`, sorted by byte value.
// Symbolic links are left out.
Result<std::vector<std::string>> ListFiles(const std::filesystem::path& dir);
Result<std::vector<std::string>> ListFolders(const std::filesystem::path& dir);

// A UTF-8 byte-order mark at the start is dropped.
Result<std::string> ReadText(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxReadBytes);
Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path,
                                            std::size_t maxBytes = kDefaultMaxReadBytes);

// The folder must exist. On failure the previous file, if any, is untouched and no temp file
// is left.
Status WriteTextAtomic(const std::filesystem::path& path, std::string_view text);
Status WriteBytesAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes what atomic writes left when the game stopped in the middle of one: their temp files
// (".<name>.tmp-<pid>-<n>") in `root` and the folders below it, once the process that wrote
// each is gone. Symbolic links are not followed. Returns how many were removed; a file that
// cannot be removed is logged and left.
std::size_t RemoveStaleTempFiles(const std::filesystem::path& root);

// Removes a file (a symbolic link itself, never its target); refuses folders.
Status DeleteFile(const std::filesystem::path& path);
// Removes a folder that holds only files: the files first, then the folder. A folder with
// sub-folders is refused and left as it was.
Status DeleteFolder(const std::filesystem::path& path);
// Renames a folder; refuses to replace anything already at `to`.
Status MoveFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether the file system swapped the two names, or refuses swaps altogether (then both folders
// are untouched and the caller needs another way).
enum class FolderExchange { Exchanged, Unsupported };
// Swaps the names of two existing folders in one step, so that a kill at any moment leaves a
// whole folder at each name; the folders holding them are synced afterwards (a sync that fails
// is logged: the swap itself has happened). Symbolic links are refused.
Result<FolderExchange> ExchangeFolders(const std::filesystem::path& a, const std::filesystem::path& b);

// One path component a player may choose: not empty, "." or ".."; no '/', '\\' or NUL; at
// most 255 bytes.
bool IsValidName(std::string_view name);
// A relative path of one or more valid names joined by '/': "a/b.txt" yes; "", "/a", "a//b",
// "a/../b" and "a\\b" no.
bool IsPlainRelativePath(std::string_view path);

// Whether `path` lies strictly below `root` once both are resolved on disk: ".." and symbolic
// links are followed as the system would follow them, so a path that leaves the root through
// either is outside.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace engine::files
