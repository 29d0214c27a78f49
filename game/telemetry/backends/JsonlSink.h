#pragma once
// Appends one JSON object per line to a file, so a player or a test can read every report, and
// hands each line to an optional forwarder. A file that cannot be written is reported once and
// the reports go on to the forwarder.
//
// The file is rotated so it never grows without bound: a line that would take it past maxBytes
// first moves it to "<file>.1" (replacing the older one) and starts it afresh, so the reports of
// one sink take at most twice maxBytes on disk, the newest always kept.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/serialization/Json.h"

namespace bonebox {

class HttpForwarder;

class JsonlSink {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

  explicit JsonlSink(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);
  ~JsonlSink();
  JsonlSink(const JsonlSink&) = delete;
  JsonlSink& operator=(const JsonlSink&) = delete;

  void Append(const engine::Json& record);
  // Lines written from now on are also posted through `forwarder` (null stops forwarding).
  void SetForwarder(std::shared_ptr<HttpForwarder> forwarder) { _forwarder = std::move(forwarder); }
  const std::filesystem::path& file() const { return _file; }
  // Where the previous file goes when this one is full.
  std::filesystem::path rotatedFile() const;

 private:
  void Open();
  void Rotate();

  std::filesystem::path _file;
  std::uintmax_t _maxBytes;
  std::uintmax_t _bytes = 0;  // in the open file
  std::ofstream _out;
  bool _reportedFailure = false;
  std::shared_ptr<HttpForwarder> _forwarder;
};

}  // namespace bonebox
