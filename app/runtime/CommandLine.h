#pragma once
// The executable's command line.
#include <optional>
#include <string>

namespace bonebox::app {

struct AppOptions {
  bool headless = false;
  int frames = -1;            // stop after this many frames; -1 runs until quit
  std::string dataDir;        // overrides $XDG_DATA_HOME/bonebox
  std::string configDir;      // overrides $XDG_CONFIG_HOME/bonebox
  std::string stateDir;       // overrides $XDG_STATE_HOME/bonebox (the log, the analytics files)
  std::string contentDir;     // overrides the content folder found next to the executable
  std::string script;         // a JSON list of timed steps
  std::string screenshot;     // a PNG written after the last frame
  std::string scene;          // the first scene to load
  int windowWidth = 1280;     // the window's size when it opens
  int windowHeight = 720;
  // Overrides of the composition root's switches; unset keeps what the content says.
  std::optional<bool> disableAnalytics;
  std::optional<bool> disableVoting;
  std::optional<bool> disableWorkshop;
};

struct ParsedCommandLine {
  std::optional<AppOptions> options;  // empty: exit with `exitCode` (help, or an error)
  int exitCode = 0;
};

ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace bonebox::app
