#pragma once
// The game's log: console always, plus a file once Init is called. Messages are data and are
// written verbatim (bracketed tags such as "[ANALYTICS] ..." included); only the *f helpers
// format, and their format strings are checked at compile time.
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine::log {

// Adds a log file (its folder is created) next to the console. Calling it again replaces the
// previous file; if the file cannot be opened the error goes to the console and logging goes on.
void Init(const std::filesystem::path& logFile);

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

template <class... A>
void Infof(fmt::format_string<A...> format, A&&... args) {
  Info(fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Warningf(fmt::format_string<A...> format, A&&... args) {
  Warning(fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Errorf(fmt::format_string<A...> format, A&&... args) {
  Error(fmt::format(format, std::forward<A>(args)...));
}

enum class Level { Info, Warning, Error };

class CaptureSink;

struct Entry {
  Level level;
  std::string text;  // the message alone, without timestamp or level
};

// Records every line logged (from any thread) while it is alive, so tests can check what the
// game said. Several captures may be alive at once; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  // Whether any recorded line contains `text`.
  bool Contains(std::string_view text) const;
  // How many recorded lines contain `text`.
  std::size_t Count(std::string_view text) const;
  // Whether any recorded line satisfies `match`, scanned under the lock so that a caller polling
  // every frame copies nothing.
  template <class Match>
  bool Any(Match&& match) const {
    std::lock_guard lock(_mutex);
    for (const Entry& entry : _entries)
      if (match(entry)) return true;
    return false;
  }
  void Clear();

 private:
  friend class CaptureSink;
  void Record(Level level, std::string_view text);

  mutable std::mutex _mutex;
  std::vector<Entry> _entries;
};

}  // namespace engine::log
