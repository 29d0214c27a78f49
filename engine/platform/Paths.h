#pragma once
// Where the game keeps its things. Defaults follow the XDG base-directory rules; the command
// line and tests override them with the Set* calls before anything is read or written.
#include <filesystem>

namespace engine {

class Paths {
 public:
  // Saves and other player data: $XDG_DATA_HOME/bonebox, else ~/.local/share/bonebox.
  static std::filesystem::path DataDir();
  // Preferences: $XDG_CONFIG_HOME/bonebox, else ~/.config/bonebox.
  static std::filesystem::path ConfigDir();
  // Logs and other disposable state: $XDG_STATE_HOME/bonebox, else ~/.local/state/bonebox.
  static std::filesystem::path StateDir();
  // The game's read-only data: the first "content" folder found beside the executable or one
  // of its parent folders, else "content" in the current folder.
  static std::filesystem::path ContentDir();

  static void SetDataDir(const std::filesystem::path& dir);
  static void SetConfigDir(const std::filesystem::path& dir);
  static void SetStateDir(const std::filesystem::path& dir);
  static void SetContentDir(const std::filesystem::path& dir);
};

}  // namespace engine
