/*
 * Routes messages through one process-wide spdlog logger with three sinks: stderr, a replaceable
 * set of file sinks, and CaptureSink, which copies lines to the live LogCapture objects. The
 * logger is built on first use, so logging works before Init, which just adds the file. Captures
 * register themselves on construction and leave on destruction. Locks are taken in the order
 * registry, then capture.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <memory>

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::log {

namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

// Live captures; a sink may log from any thread while tests create and drop captures.
struct CaptureRegistry {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
};

CaptureRegistry& Captures() {
  static CaptureRegistry* registry = new CaptureRegistry();  // never destroyed: logging may run during static teardown
  return *registry;
}

}  // namespace

// Hands each line's bare message to every live LogCapture.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    Level level = msg.level >= spdlog::level::err    ? Level::Error
                  : msg.level >= spdlog::level::warn ? Level::Warning
                                                     : Level::Info;
    // The view borrows spdlog's buffer and is valid during this call; Record makes its own copy.
    std::string_view text(msg.payload.data(), msg.payload.size());
    CaptureRegistry& registry = Captures();
    // Held while recording, so a capture being destroyed on another thread waits in its destructor
    // until this loop is done with it.
    std::lock_guard lock(registry.mutex);
    for (LogCapture* capture : registry.captures) capture->Record(level, text);
  }
  void flush_() override {}
};

namespace {

struct GameLog {
  // Starts out empty, so lines go nowhere through it until Init fills it; the logger's own sink
  // list can then stay fixed.
  std::shared_ptr<spdlog::sinks::dist_sink_mt> fileSinks = std::make_shared<spdlog::sinks::dist_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;

  GameLog() {
    // Logs go to stderr so that a headless session's report on stdout stays clean.
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_pattern(kPattern);
    logger = std::make_shared<spdlog::logger>(
        "bonebox", spdlog::sinks_init_list{console, fileSinks, std::make_shared<CaptureSink>()});
    logger->set_level(spdlog::level::info);
    // Lines are few and a crash must not eat the last ones.
    logger->flush_on(spdlog::level::info);
  }
};

GameLog& Log() {
  static GameLog* log = new GameLog();  // never destroyed, like the capture registry
  return *log;
}

}  // namespace

void Init(const std::filesystem::path& logFile) {
  GameLog& log = Log();
  try {
    if (logFile.has_parent_path()) std::filesystem::create_directories(logFile.parent_path());
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile.string(), /*truncate=*/true);
    file->set_pattern(kPattern);
    // Replaces the whole set, so a second Init switches to the new file. If opening throws, this
    // is not reached and the earlier sinks stay.
    log.fileSinks->set_sinks({file});
  } catch (const std::exception& e) {
    // File trouble does not stop the program; the message still goes to stderr and to captures.
    Errorf("Cannot open log file '{}': {}", logFile.string(), e.what());
  }
}

// The message is passed as an argument, not as the format, so braces in it such as "{0}" are
// printed as they stand.
void Info(std::string_view message) { Log().logger->info("{}", message); }
void Warning(std::string_view message) { Log().logger->warn("{}", message); }
void Error(std::string_view message) { Log().logger->error("{}", message); }

LogCapture::LogCapture() {
  CaptureRegistry& registry = Captures();
  std::lock_guard lock(registry.mutex);
  // The registry holds this address, so the object has to stay in place until its destructor
  // removes it.
  registry.captures.push_back(this);
}

LogCapture::~LogCapture() {
  CaptureRegistry& registry = Captures();
  std::lock_guard lock(registry.mutex);
  std::erase(registry.captures, this);
}

std::vector<Entry> LogCapture::Entries() const {
  // The entries are copied under the lock, so the caller's list does not change when more lines
  // arrive.
  std::lock_guard lock(_mutex);
  return _entries;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(_mutex);
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
    // Counts entries, not occurrences: a line holding the text twice adds 1, and an empty text
    // matches every entry.
    return entry.text.find(text) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

void LogCapture::Record(Level level, std::string_view text) {
  std::lock_guard lock(_mutex);
  _entries.push_back({level, std::string(text)});
}

}  // namespace engine::log
