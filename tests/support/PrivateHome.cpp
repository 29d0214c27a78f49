// Every test program runs with a home of its own: the data, config and state folders point into
// a fresh temporary folder, so that no test reads or writes the real player's saves, settings or
// log, and tests running side by side never see each other's files. Tests that set the folders
// themselves (through Paths or the environment) still do so.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateHome {
 public:
  PrivateHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bonebox-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    _root = pattern;
    _owner = ::getpid();
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
      const auto dir = _root / name;
      std::filesystem::create_directories(dir);
      ::setenv(name, dir.c_str(), 1);
    }
  }
  ~PrivateHome() {
    // A forked child that exits normally must not take its parent's folder with it.
    if (_root.empty() || ::getpid() != _owner) return;
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }

 private:
  std::filesystem::path _root;
  pid_t _owner = 0;
};

const PrivateHome privateHome;

}  // namespace
