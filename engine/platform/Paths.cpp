/*
 * Resolves the folders the game reads and writes. An override set by a caller wins; otherwise
 * data, config and state are derived from the environment afresh on each call, while the content
 * folder is searched for once and kept in its override slot. The overrides sit in one object
 * behind one mutex, reached through member pointers by Get and Set.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "bonebox";

struct Overrides {
  std::mutex mutex;
  std::optional<fs::path> data, config, state, content;
};

// Built on first use, so a call made during static initialisation elsewhere still finds a live
// object.
Overrides& State() {
  static Overrides overrides;
  return overrides;
}

fs::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return fs::current_path();
}

// The XDG rules say a relative or empty value must be ignored.
fs::path XdgDir(const char* variable, const fs::path& homeRelativeFallback) {
  // An empty path is not absolute either, so this one test covers both cases.
  if (const char* value = std::getenv(variable); value != nullptr && fs::path(value).is_absolute()) {
    return fs::path(value) / kAppFolder;
  }
  return HomeDir() / homeRelativeFallback / kAppFolder;
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

fs::path FindContentDir() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (IsFolder(dir / "content")) return dir / "content";
      // The parent of "/" is "/" itself, so without this test the climb would never end.
      if (dir == dir.parent_path()) break;
    }
  }
  fs::path current = fs::current_path(error);
  return (error ? fs::path(".") : current) / "content";
}

// The fallback runs with the mutex held and must not call Get or Set, as the mutex is not
// recursive.
fs::path Get(std::optional<fs::path> Overrides::*slot, fs::path (*fallback)()) {
  Overrides& state = State();
  std::lock_guard lock(state.mutex);
  if (!(state.*slot)) return fallback();
  return *(state.*slot);
}

void Set(std::optional<fs::path> Overrides::*slot, const fs::path& dir) {
  Overrides& state = State();
  std::lock_guard lock(state.mutex);
  state.*slot = dir;
}

}  // namespace

fs::path Paths::DataDir() {
  return Get(&Overrides::data, [] { return XdgDir("XDG_DATA_HOME", ".local/share"); });
}

fs::path Paths::ConfigDir() {
  return Get(&Overrides::config, [] { return XdgDir("XDG_CONFIG_HOME", ".config"); });
}

fs::path Paths::StateDir() {
  return Get(&Overrides::state, [] { return XdgDir("XDG_STATE_HOME", ".local/state"); });
}

fs::path Paths::ContentDir() {
  // Found once and remembered: the search walks the disk.
  Overrides& state = State();
  std::lock_guard lock(state.mutex);
  // The current-folder fallback is remembered too, even if that folder does not exist.
  if (!state.content) state.content = FindContentDir();
  return *state.content;
}

void Paths::SetDataDir(const fs::path& dir) { Set(&Overrides::data, dir); }
void Paths::SetConfigDir(const fs::path& dir) { Set(&Overrides::config, dir); }
void Paths::SetStateDir(const fs::path& dir) { Set(&Overrides::state, dir); }
void Paths::SetContentDir(const fs::path& dir) { Set(&Overrides::content, dir); }

}  // namespace engine
